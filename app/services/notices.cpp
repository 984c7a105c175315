/*
 * Holds the installed presenter process-wide and sends Toast notices to it, falling back to a
 * Diagnostics line when none is installed.
 */
#include "services/notices.h"

#include "services/diagnostics.h"

namespace {
std::shared_ptr<NoticePresenter>& installed() {
    static std::shared_ptr<NoticePresenter> presenter;
    return presenter;
}

void notify(NoticePresenter::Kind kind, const QString& text) {
    // Installing nullptr later sends every notice back to the diagnostics fallback.
    if (auto* presenter = NoticePresenter::current())
        presenter->showNotification(kind, text);
    else // no window yet (or a headless run): keep the notice visible somewhere
        Diagnostics::write(QStringLiteral("NOTICE: ") + text);
}
} // namespace

NoticePresenter* NoticePresenter::current() { return installed().get(); }

void NoticePresenter::install(std::shared_ptr<NoticePresenter> presenter) {
    // The shared pointer keeps the presenter alive; current hands out a plain pointer without
    // ownership.
    installed() = std::move(presenter);
}

void Toast::success(const QString& text) { notify(NoticePresenter::Kind::Success, text); }

void Toast::error(const QString& text) { notify(NoticePresenter::Kind::Error, text); }
