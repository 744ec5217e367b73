/*
 * Checks the registration of window messages by name and their direct delivery to a target. A name
 * gets one number from 0xC000 to 0xFFFF, the same on later calls and from other threads, and
 * SendMessage hands the target's answer back to its caller.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(Messages, RegisteredNumbersAreStablePerName)
{
    unsigned orin = RegisterWindowMessage("WM_ORIN_MESSAGES");
    unsigned other = RegisterWindowMessage("MessagesTest.Other");
    EXPECT_GE(orin, 0xC000u);
    EXPECT_LE(orin, 0xFFFFu);
    EXPECT_NE(orin, other);
    EXPECT_EQ(RegisterWindowMessage("WM_ORIN_MESSAGES"), orin);
    // Names that differ just in case share a number, and an empty name gets 0.
    EXPECT_EQ(RegisterWindowMessage("wm_orin_messages"), orin);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(Messages, ConcurrentRegistrationGivesOneNumberPerName)
{
    // Sized before the threads start: each thread fills its own list, so the lists need no lock
    // and the references stay valid.
    std::vector<std::vector<unsigned>> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back([&s] {
            for (int i = 0; i < 50; ++i)
                s.push_back(RegisterWindowMessage("MessagesTest.Concurrent." + std::to_string(i)));
        });
    for (auto& t : threads)
        t.join();
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
    // Fifty names must give fifty different numbers.
    EXPECT_EQ(std::set<unsigned>(seen[0].begin(), seen[0].end()).size(), 50u);
}

namespace {

struct RecordingTarget : MessageTarget {
    intptr_t WndProc(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        calls.push_back({ msg, wParam, lParam });
        // The sum depends on both parameters, so the answer shows that they arrived: 40 + 2 = 42.
        return static_cast<intptr_t>(wParam) + lParam;
    }
    struct Call {
        unsigned msg;
        uintptr_t w;
        intptr_t l;
    };
    std::vector<Call> calls;
};

}

TEST(Messages, SendDeliversSynchronouslyAndReturnsTheAnswer)
{
    RecordingTarget target;
    EXPECT_EQ(SendMessage(&target, 0xC123, 40, 2), 42);
    EXPECT_EQ(SendMessage(&target, 0xC124, 1, -3), -2);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[0].msg, 0xC123u);
    EXPECT_EQ(target.calls[1].l, -3);
    // A null target is allowed and answers 0.
    EXPECT_EQ(SendMessage(nullptr, 0xC123, 40, 2), 0);
}
