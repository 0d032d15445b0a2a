#pragma once

class Kestrune;
class QString;

// The two controls of the main window that the GL view changes: the player
// label's text and the strength slider's position. They live with the
// window, whose form holds the widgets, so that the view needs no part of
// the generated form.
namespace WindowControls {

void setPlayerLabel(Kestrune& window, const QString& text);
void setStrengthSlider(Kestrune& window, int value);

} // namespace WindowControls
