#pragma once

#include <cstdint>
#include <string>

// A number for a message name, the same for every call with that name during
// the process (names compared without ASCII case), counted from 0xC000 up so
// it never meets a fixed message number. 0 for an empty name or when the
// 0xC000..0xFFFF range is used up. Safe from any thread.
unsigned RegisterWindowMessage(const std::string& name);

// Something that handles window messages. Not owned by the senders; whoever
// hands a target out keeps it alive while it can be sent to.
class MessageTarget {
public:
    virtual ~MessageTarget();
    virtual intptr_t WndProc(unsigned msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// Delivers at once on the calling thread and returns the target's answer;
// a null target answers 0.
intptr_t SendMessage(MessageTarget* target, unsigned msg, uintptr_t wParam, intptr_t lParam);
