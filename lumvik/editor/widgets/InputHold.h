#pragma once
// A box that takes the place of another under the pointer (a question closed by the program as
// the user reached for one of its buttons) would take the click meant for the one that went.
// holdInput makes the box and its buttons ignore mouse presses and keys for a moment after it
// is first drawn. GUI thread.

#include <QWidget>

namespace lumvik {

// The moment a replacing box stays deaf, in milliseconds.
constexpr int replacingBoxHoldMs = 600;

// Ignores presses and keys on box and every widget in it until milliseconds after its next
// drawing.
void holdInput(QWidget* box, int milliseconds = replacingBoxHoldMs);

// True while a hold keeps box deaf: its moment is a timer's, which a busy machine runs late.
bool inputHeld(const QWidget* box);

}  // namespace lumvik
