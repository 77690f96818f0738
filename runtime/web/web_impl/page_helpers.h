#pragma once

// Installs window.zelvoFont, zelvoContext, zelvoRoundRect, zelvoArcRect,
// zelvoText, zelvoColour and the shared small faces (zelvoDim, zelvoAccent,
// zelvoCheck) for the snippets; later calls do nothing.
void zelvo_install_page_helpers(void);
