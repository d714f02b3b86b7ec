#include "notice_text.h"

namespace ostrevo::cli {

std::string_view NoticeCaption(TNoticeKind kind) {
    switch (kind) {
    case nkError:
        return "Ошибка";
    case nkQuestion:
        return "Вопрос";
    case nkWarning:
        return "Внимание";
    case nkInformation:
        return "Информация";
    }
    return "Ostrevo";
}

std::string NoticeLine(const Notice& notice) {
    std::string line(NoticeCaption(notice.kind));
    line += ": ";
    for (const char ch : notice.text) {
        line += ch == '\r' ? '\n' : ch;
    }
    return line;
}

} // namespace ostrevo::cli
