#pragma once

#include <string>

// The edit command a sheet sends for a comment cell that showed `shown` and
// was committed with `typed` (Shift-JIS): 2 add into an empty cell, 4 update,
// 8 delete when cleared, 0 when the text did not change.
int AttachedCommentCommand(const std::string& shown, const std::string& typed);
