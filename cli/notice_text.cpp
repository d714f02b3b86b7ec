/*
 * Joins a notice's caption and its unchanged text with ": ".
 */
#include "cli/notice_text.h"

namespace ostrevo::cli {

std::string NoticeLine(const TNoticeView& notice) {
    std::string line(notice.caption);
    line += ": ";
    line += notice.text;
    return line;
}

} // namespace ostrevo::cli
