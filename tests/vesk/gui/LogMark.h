#pragma once

#include "vesk/gui/Window.h"

namespace test
{

// A window that writes its updates and draws to the log ("m update", "m draw") and nothing else,
// so that tests see which windows of a tree run and in what order. The element "mark" makes one.
class LogMark : public gui::Window
{
public:
    explicit LogMark(const TiXmlElement* element);

    static void Register();

    void Update() override;
    void Draw() override;
};

} // namespace test
