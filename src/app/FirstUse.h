#pragma once

#include "app/ShellWindow.h"

#include <QPointer>
#include <functional>
#include <memory>

// A page's contents, a tool window or a dialog built the first time it is
// needed (its page is entered, its item used, or another part asks for it),
// not at start, and then given the current language and font. The hooks and
// signals that only update it look at Built(), which stays empty until then;
// it fills itself from the open ROM and map as it is built or shown. Shared
// by the handlers that use it, hence made by Make().
template <class Window> class FirstUse {
public:
    using Builder = std::function<Window*()>;

    static std::shared_ptr<FirstUse> Make(ShellWindow& shell, Builder build) {
        return std::shared_ptr<FirstUse>(new FirstUse(shell, std::move(build)));
    }

    // The contents of a page, built when the page is first entered.
    static std::shared_ptr<FirstUse> ForPage(ShellWindow& shell, int page, Builder build) {
        std::shared_ptr<FirstUse> made = Make(shell, std::move(build));
        shell.BuildOnFirstEntry(page, [made] { made->Get(); });
        return made;
    }

    // The window, built now when it was not yet.
    Window* Get() {
        if (!Made) {
            Made = Build();
            Shell.RelabelBuilt(Made);
        }
        return Made;
    }
    Window* Built() const { return Made; }

private:
    FirstUse(ShellWindow& shell, Builder build) : Shell(shell), Build(std::move(build)) {}

    ShellWindow& Shell;
    Builder Build;
    QPointer<Window> Made;
};
