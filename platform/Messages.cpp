/*
 * Hands out message numbers from one locked table and delivers messages by a direct virtual call.
 */
#include "platform/Messages.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// The process-wide name table is what makes a number stable per name.
struct MessageTable {
    std::mutex lock;
    std::map<std::string, unsigned> numbers;
    unsigned next = 0xC000;
};

MessageTable& Table()
{
    // Built on the first call, so names can be registered even while other static objects are
    // being constructed.
    static MessageTable table;
    return table;
}

}

unsigned RegisterWindowMessage(const std::string& name)
{
    if (name.empty())
        return 0;
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    MessageTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    if (auto it = table.numbers.find(folded); it != table.numbers.end())
        return it->second;
    // Tested after the lookup, so known names keep their numbers once the range is full, when next
    // stands at 0x10000.
    if (table.next > 0xFFFF)
        return 0;
    table.numbers.emplace(folded, table.next);
    return table.next++;
}

MessageTarget::~MessageTarget() = default;

intptr_t SendMessage(MessageTarget* target, unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    return target ? target->WndProc(msg, wParam, lParam) : 0;
}
