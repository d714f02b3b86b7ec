/*
 * Returns Russian captions from string literals, so the views stay valid for the program's whole
 * run.
 */
#include "calc/notice_caption.h"

namespace ostrevo {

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
    return {};
}

} // namespace ostrevo
