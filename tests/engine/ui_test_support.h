/*
 * Builds the canvas and nodes the UI tests work on. `MakeCanvas` comes first, as it sets the
 * screen size and fonts and returns the root that `Node` and `Panel` hang their objects under.
 */
#pragma once

#include "engine_test_support.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <string>

namespace veltrane::engine::testing {

// The faces the game's English texts use, straight from the system's font folders.
inline ui::FontSet TestFonts() {
    // The regular faces come first, then the bold ones. DejaVu leads in both lists, with Noto CJK
    // behind it for the Chinese characters DejaVu lacks.
    return {{{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
             {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}},
            {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
             {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}}};
}

// A canvas of the reference size 1920x1080 on a screen of `screen` pixels.
inline Object& MakeCanvas(Engine& engine, Vec2i screen = {1920, 1080}) {
    // On the default screen the canvas scale is 1, so canvas units and mouse positions are the
    // same numbers.
    engine.SetScreenSize(screen);
    engine.Ui().SetFonts(TestFonts());
    Object& root = engine.CreateObject("UICanvas");
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    return root;
}

// `anchor` also serves as the pivot: {1, 0} with position {-10, 10} sets the node's top-right
// corner 10 in from its parent's.
inline Object& Node(Engine& engine, Object& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object& node = engine.CreateObject(std::move(name), &parent);
    node.AddComponent<ui::RectTransform>().Place(anchor, position, size);
    return node;
}

inline Object& Panel(Engine& engine, Object& parent, std::string name, Vec2 position, Vec2 size, Color color = {1, 1, 1, 1}) {
    Object& node = Node(engine, parent, std::move(name), {0, 0}, position, size);
    node.AddComponent<ui::Image>().SetColor(color);
    return node;
}

}  // namespace veltrane::engine::testing
