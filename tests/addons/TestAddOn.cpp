// Returns twice x plus one, so 3 gives 7.
extern "C" __attribute__((visibility("default"))) int TestAddOnAnswer(int x)
{
    return x * 2 + 1;
}
