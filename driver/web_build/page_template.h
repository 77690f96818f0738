#pragma once

#include <string>

// The page template carried inside the driver: two stacked canvases (WebGL
// below, a 2-D text canvas above), their sizing to the window and the device
// pixel ratio, and the Module object the runtime script reads when it starts.
// Its hooks: "{{{ இணைய_தலைப்பு }}}", "{{{ சின்னம் }}}", "{{{ பின்னணி_நிறம் }}}",
// "{{{ SCRIPT }}}", "</head>" and "</body>". A template placed in the
// installation folder's உள்ளடக்கம்/template.html replaces it and must offer
// the same hooks.
std::string get_embedded_template_html();
