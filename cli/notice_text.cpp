#include "notice_text.h"

#include "calc/notice_caption.h"

namespace ostrevo::cli {

std::string NoticeLine(const Notice& notice) {
    const std::string_view caption = NoticeCaption(notice.kind);
    std::string line(caption.empty() ? ProductTitle : caption);
    line += ": ";
    for (const char ch : notice.text) {
        line += ch == '\r' ? '\n' : ch;
    }
    return line;
}

} // namespace ostrevo::cli
