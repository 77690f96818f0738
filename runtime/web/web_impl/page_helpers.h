#pragma once

// Installs window.zelvoFont, zelvoContext, zelvoRoundRect, zelvoArcRect and
// zelvoText for the snippets; later calls do nothing.
void zelvo_install_page_helpers(void);
