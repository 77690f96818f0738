// The page polls the development server's build number and reloads itself
// after a successful rebuild. Service workers would serve the old build, so
// they are removed first.

#include "driver/web_build/page_parts.h"

std::string liveReloadScript(int version) {
    return "\n"
           "        <script>\n"
           "            if ('serviceWorker' in navigator) {\n"
           "                navigator.serviceWorker.getRegistrations().then(regs => {\n"
           "                    for (let reg of regs) { reg.unregister(); }\n"
           "                });\n"
           "            }\n"
           "            let currentVersion = " +
           std::to_string(version) +
           ";\n"
           "            setInterval(() => {\n"
           "                fetch('/version').then(res => res.text()).then(text => {\n"
           "                    let newVer = parseInt(text);\n"
           "                    if (newVer > currentVersion) {\n"
           "                        location.reload();\n"
           "                    }\n"
           "                }).catch(e => {});\n"
           "            }, 500);\n"
           "        </script>\n"
           "            ";
}
