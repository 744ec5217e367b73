/*
 * Turns a comment edit into a command; equality is tested first, so empty left empty gives 0.
 */
#include "sheets/AttachedComment.h"

#include "model/MainCommandCodes.h"

int AttachedCommentCommand(const std::string& shown, const std::string& typed)
{
    if (typed == shown)
        return 0;
    return shown.empty() ? rcAdd : typed.empty() ? rcDelete : rcUpdate;
}
