/*
 * Holds a complete page as one string constant and hands out a fresh copy of it, so that a caller
 * can fill the hooks without touching the original.
 */
#include "driver/web_build/page_template.h"

namespace {

// Everything up to the closing delimiter is page content, so a comment placed inside would reach
// the browser. The order of the body matters: the canvases precede the inline script, which looks
// one up for Module, and Module is set before the script hook. The text canvas ignores the
// pointer, so input reaches the canvas below. On resize, an 800 by 600 window at ratio 1.5 gets
// 1200 by 900 pixels shown at 800 by 600; the transform is reset before scaling so that the ratio
// does not build up. The key listener runs in the capture phase, ahead of listeners deeper in the
// page.
const char EMBEDDED_TEMPLATE_HTML[] = R"HTML(<!DOCTYPE html>
<html lang="ta">
<head>
    <meta charset="UTF-8">
    <meta name="viewport" content="width=device-width, initial-scale=1.0">
    <title>{{{ இணைய_தலைப்பு }}}</title>
    <link rel="icon" id="favicon" href="{{{ சின்னம் }}}">
    <style>
        :root { --app-bg: {{{ பின்னணி_நிறம் }}}; }
        body, html {
            margin: 0; padding: 0;
            background-color: var(--app-bg);
            overflow: hidden;
            height: 100%; width: 100%;
            touch-action: none;
        }
        #canvas-container {
            position: relative;
            width: 100vw; height: 100vh;
            background-color: var(--app-bg);
            overflow: hidden;
        }
        #canvas {
            position: absolute; left: 0; top: 0;
            width: 100%; height: 100%;
            display: block;
            z-index: 1;
        }
        #textCanvas {
            position: absolute; left: 0; top: 0;
            width: 100%; height: 100%;
            display: block;
            z-index: 2;
            pointer-events: none;
        }
    </style>
</head>
<body>
    <div id="canvas-container">
        <canvas id="canvas" oncontextmenu="event.preventDefault()"></canvas>
        <canvas id="textCanvas"></canvas>
    </div>
    <script type='text/javascript'>
        function resizeCanvases() {
            var w = window.innerWidth;
            var h = window.innerHeight;
            var dpr = window.devicePixelRatio || 1;
            var canvas = document.getElementById('canvas');
            var textCanvas = document.getElementById('textCanvas');
            if (canvas) {
                canvas.width = Math.round(w * dpr);
                canvas.height = Math.round(h * dpr);
                canvas.style.width = w + 'px';
                canvas.style.height = h + 'px';
            }
            if (textCanvas) {
                textCanvas.width = Math.round(w * dpr);
                textCanvas.height = Math.round(h * dpr);
                textCanvas.style.width = w + 'px';
                textCanvas.style.height = h + 'px';
                var ctx = textCanvas.getContext('2d');
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                ctx.scale(dpr, dpr);
            }
        }
        window.addEventListener('resize', resizeCanvases);
        window.addEventListener('load', resizeCanvases);
        // Keys typed into the runtime's HTML inputs stay with the input.
        window.addEventListener('keydown', function(e) {
            var el = document.activeElement;
            if (el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA')) {
                e.stopImmediatePropagation();
            }
        }, true);
        var Module = {
            preRun: [],
            postRun: [],
            print: function(text) { console.log(text); },
            canvas: document.getElementById('canvas')
        };
    </script>
    {{{ SCRIPT }}} 
</body>
</html>)HTML";

}  // namespace

// Copied up to the terminating zero, so the template must hold no zero byte of its own.
std::string get_embedded_template_html() { return std::string(EMBEDDED_TEMPLATE_HTML); }
