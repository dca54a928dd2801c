#pragma once
// Tool windows: one instance each, created when first referred to and released when closed.
#include <QPointer>
#include <QWidget>

#include <type_traits>

// True for a window class that declares `static constexpr bool createdHidden = true;`.
template <class W, class = void>
struct IsCreatedHidden : std::false_type {};
template <class W>
struct IsCreatedHidden<W, std::void_t<decltype(W::createdHidden)>>
    : std::bool_constant<W::createdHidden> {};

template <class W>
QPointer<W>& windowSlot()
{
    static QPointer<W> slot;
    return slot;
}

// The window; referring to a window that does not exist creates it and shows it (a class
// with `static constexpr bool createdHidden = true;` is created hidden, like the main window).
template <class W>
W& windowInstance()
{
    auto& slot = windowSlot<W>();
    if (!slot) {
        slot = new W;
        slot->setAttribute(Qt::WA_DeleteOnClose);
        if (!IsCreatedHidden<W>::value) {
            slot->show();
        }
    }
    return *slot;
}

// The window when it exists, else nullptr. Closing and repainting go through this, so they
// never create a window.
template <class W>
W* existingWindow()
{
    return windowSlot<W>().data();
}

// True once, for the registered window: it leaves the registry. A closed window is deleted only
// later; leaving at the close lets the next reference build a new window, whose flag the old
// one's deletion must then not clear.
template <class W>
[[nodiscard]] bool leaveRegistry(const W* window)
{
    if (windowSlot<W>() != window) {
        return false;
    }
    windowSlot<W>() = nullptr;
    return true;
}

// Registers a window under construction, so that its opening finds it through the accessor.
template <class W>
void enterRegistry(W* window)
{
    if (!windowSlot<W>()) {
        windowSlot<W>() = window;
    }
}
