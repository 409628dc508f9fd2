#include "vesk/platform/MessageBox.h"

#include <SDL.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform
{
namespace
{

// The process showing a box; 0 when none is shown.
pid_t g_boxOwner = 0;

// In the child that SDL forks to draw the box: it goes when its parent goes.
void EndWithBoxOwner()
{
    if (g_boxOwner == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the request.
    if (getppid() != g_boxOwner)
        _exit(0);
}

bool HasClass(Display* display, Window window, const std::string& name)
{
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0)
        return false;
    const bool found =
        (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return found;
}

// A viewable window of the class at most depth levels below the window (a window manager puts
// each client in a frame of its own); 0 when there is none.
Window FindViewable(Display* display, Window window, const std::string& name, int depth)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    // Top first: the window on show wins over one hidden under it.
    for (unsigned int i = count; i-- > 0 && !found;)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        if (HasClass(display, children[i], name))
            found = children[i];
        else if (depth > 1)
            found = FindViewable(display, children[i], name, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

Window FindOwner(const std::string& name)
{
    if (name.empty())
        return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const Window found = FindViewable(display, DefaultRootWindow(display), name, 3);
    XCloseDisplay(display);
    return found;
}

// Characters, not bytes: a UTF-8 sequence counts once.
size_t Length(const std::string& text)
{
    size_t length = 0;
    for (const char c : text)
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return length;
}

// SDL draws each line of a box's text as one, however long, and sizes the box to the longest:
// past the screen's edge, the rest could not be read. A word longer than a line stays whole.
std::string Wrapped(const std::string& text)
{
    constexpr size_t kColumns = 72;
    std::string wrapped;
    size_t column = 0;
    for (size_t start = 0;;)
    {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        if (column > 0)
        {
            const bool fits = column + 1 + Length(word) <= kColumns;
            wrapped += fits ? ' ' : '\n';
            column = fits ? column + 1 : 0;
        }
        wrapped += word;
        column += Length(word);
        if (end == text.size())
            return wrapped;
        if (text[end] == '\n')
        {
            wrapped += '\n';
            column = 0;
        }
        start = end + 1;
    }
}

Uint32 FlagOf(BoxKind kind)
{
    switch (kind)
    {
    case BoxKind::Error:
        return SDL_MESSAGEBOX_ERROR;
    case BoxKind::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case BoxKind::Information:
        break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

} // namespace

void ShowMessageBox(BoxKind kind, const std::string& title, const std::string& text,
                    unsigned long ownerWindow, const std::string& ownerClass)
{
    static const bool handlerSet = pthread_atfork(nullptr, nullptr, &EndWithBoxOwner) == 0;
    (void)handlerSet;
    // A quit signal ends the box as it would have ended its program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Window* owner = nullptr;
    const Window window = ownerWindow ? ownerWindow : FindOwner(ownerClass);
    if (window && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        owner = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
    const SDL_MessageBoxButtonData ok = {
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    const Uint32 flags = FlagOf(kind);
    const std::string lines = Wrapped(text);
    const SDL_MessageBoxData box = {flags, owner, title.c_str(), lines.c_str(), 1, &ok, nullptr};
    g_boxOwner = getpid();
    int pressed = 0;
    SDL_ShowMessageBox(&box, &pressed);
    g_boxOwner = 0;
    // The owner is another process's window: SDL leaves a foreign one be.
    if (owner)
        SDL_DestroyWindow(owner);
}

} // namespace platform
