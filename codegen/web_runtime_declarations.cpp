// The run-time interface between generated web code and the precompiled web
// runtime: every external function's name and signature, in one table. The
// rows marked up front are declared in every module (native ones too: a
// declaration nobody calls never reaches the linker); the others exist only
// once a call site asks for them. Either way a name has one signature.

#include <cstdlib>

#include "codegen/llvm_generator.h"
#include "codegen/web_runtime_declarations.h"

namespace {

// A signature as letters: v void, f float, d double, i i32, l i64, p ptr.
// The first letter is the result, the rest the parameters in order.
struct WebRuntimeFunction {
    const char* name;
    const char* signature;
    bool upFront;
};

constexpr bool kUpFront = true;
constexpr bool kOnUse = false;

const WebRuntimeFunction WEB_RUNTIME_FUNCTIONS[] = {
    // Emscripten services
    {"emscripten_run_script", "vp", kUpFront},
    {"emscripten_get_now", "d", kUpFront},
    // NanoVG
    {"nvgBeginPath", "vp", kUpFront},
    {"nvgRect", "vpffff", kUpFront},
    {"nvgRoundedRect", "vpfffff", kUpFront},
    {"nvgCircle", "vpfff", kUpFront},
    {"nvgFill", "vp", kUpFront},
    {"nvgStroke", "vp", kUpFront},
    {"nvgStrokeWidth", "vpf", kUpFront},
    {"nvgFontSize", "vpf", kUpFront},
    {"nvgFontFace", "vpp", kUpFront},
    {"nvgTextAlign", "vpi", kUpFront},
    {"nvgText", "fpffpp", kUpFront},
    {"nvgSave", "vp", kUpFront},
    {"nvgRestore", "vp", kUpFront},
    {"nvgTranslate", "vpff", kUpFront},
    {"nvgCreateImage", "ippi", kUpFront},
    {"nvgDeleteImage", "vpi", kUpFront},
    {"nvgMoveTo", "vpff", kUpFront},
    {"nvgLineTo", "vpff", kUpFront},
    {"nvgClosePath", "vp", kUpFront},
    // GLFW window services
    {"glfwInit", "i", kUpFront},
    {"glfwCreateWindow", "piippp", kUpFront},
    {"glfwMakeContextCurrent", "vp", kUpFront},
    {"glfwTerminate", "v", kUpFront},
    // application frame: title, background, width, height; the frame function
    {"zelvo_web_init", "vppii", kUpFront},
    {"zelvo_web_begin_frame", "v", kUpFront},
    {"zelvo_web_end_frame", "v", kUpFront},
    {"zelvo_web_start_loop", "vp", kUpFront},
    // drawing
    {"zelvo_draw_text", "vffppfppf", kUpFront},  // x y text colour size align weight width
    {"zelvo_draw_box", "vfffffppf", kUpFront},   // x y w h radius background border borderWidth
    {"zelvo_draw_circular_progress", "vffffppfp", kUpFront},
    {"zelvo_draw_linear_progress", "vfffffppfp", kUpFront},
    // screen and input
    {"zelvo_get_screen_width", "f", kUpFront},
    {"zelvo_get_screen_height", "f", kUpFront},
    {"zelvo_get_mouse_x", "f", kUpFront},
    {"zelvo_get_mouse_y", "f", kUpFront},
    {"zelvo_get_mouse_clicked", "i", kUpFront},
    {"zelvo_get_vg", "p", kUpFront},
    {"zelvo_request_cursor", "vi", kUpFront},
    {"zelvo_is_hovered", "iffff", kUpFront},
    {"zelvo_is_clicked", "iffff", kUpFront},
    // buttons: the click state of a rectangle, 2 meaning clicked this frame
    {"zelvo_ui_button", "iffff", kUpFront},
    {"zelvo_get_button_offset_y", "fi", kUpFront},
    {"zelvo_draw_button", "vfffffppfi", kUpFront},
    // other controls
    {"zelvo_ui_toggle", "iiffffi", kUpFront},
    {"zelvo_ui_radio", "iiiffffi", kUpFront},
    {"zelvo_draw_radio", "vfffipppf", kUpFront},
    {"zelvo_draw_switch", "vffffipppp", kUpFront},
    {"zelvo_ui_slider", "fifffff", kUpFront},
    {"zelvo_draw_slider", "vfffffffpppp", kUpFront},
    {"zelvo_ui_tab_item", "iiiffffi", kUpFront},
    {"zelvo_ui_get_active_tab", "iii", kUpFront},
    {"zelvo_ui_page_dot", "iiiffffi", kUpFront},
    {"zelvo_ui_get_active_page", "iii", kUpFront},
    {"zelvo_ui_dialog_action", "iiiffffffff", kUpFront},
    {"zelvo_ui_get_dialog_state", "iii", kUpFront},
    {"zelvo_ui_dropdown_trigger", "iiffffi", kUpFront},
    {"zelvo_ui_get_dropdown_selection", "iii", kUpFront},
    {"zelvo_ui_begin_dropdown_overlay", "vifffff", kUpFront},
    {"zelvo_ui_add_dropdown_overlay_item", "vpi", kUpFront},
    // list regions: id, x, y, w, h, content extent; begin answers the scroll offset
    {"zelvo_ui_listview_begin", "fifffff", kUpFront},
    {"zelvo_ui_listview_end", "vifffff", kUpFront},
    // the C library's pieces in the page link call it, though the runtime no longer does
    {"abort", "v", kOnUse},
    // a dialog draws over every region it is opened in: suspend answers what resume takes
    {"zelvo_ui_regions_suspend", "i", kUpFront},
    {"zelvo_ui_regions_resume", "vi", kUpFront},
    // named state
    {"zelvo_ui_get_named_state", "ipi", kUpFront},
    {"zelvo_ui_set_named_state", "vpi", kUpFront},
    {"zelvo_ui_toggle_named_state", "ipi", kUpFront},
    {"zelvo_ui_get_named_str", "ppp", kUpFront},
    {"zelvo_ui_set_named_str", "vpp", kUpFront},
    // a sum written as a text
    {"zelvo_ui_eval_math", "pp", kUpFront},
    // memory
    {"zelvo_malloc", "pl", kUpFront},
    {"zelvo_free", "vp", kUpFront},

    // Declared only where a call to them is emitted.
    {"zelvo_web_set_responsive", "vi", kOnUse},
    {"zelvo_register_anchor", "vpf", kOnUse},  // name, y
    {"zelvo_scroll_to_anchor", "vp", kOnUse},
    {"zelvo_open_url", "vpi", kOnUse},                   // url, new tab
    {"zelvo_draw_image", "vfffffp", kOnUse},             // x y w h radius path
    {"zelvo_draw_circle_avatar", "vfffppfpp", kOnUse},  // x y r background border borderWidth image text
    {"zelvo_draw_modal_backdrop", "vffp", kOnUse},
    {"zelvo_set_content_height", "vf", kOnUse},
    {"zelvo_text_width", "fpfp", kOnUse},     // text size weight
    {"zelvo_text_height", "fpfpf", kOnUse},   // text size weight width
    {"zelvo_get_scroll_y", "f", kOnUse},
    // key x y w h hint initial colour radius fontSize multiLine password
    {"zelvo_ui_input_overlay_named", "vpffffpppffii", kOnUse},
    {"zelvo_ui_listview_h_begin", "fifffff", kOnUse},
    {"zelvo_ui_listview_h_end", "vifffffiif", kOnUse},  // ..., dots, count, page step
    {"zelvo_ui_copy_to_clipboard", "vp", kOnUse},
    {"zelvo_ui_local_storage_set", "vpp", kOnUse},
    {"zelvo_ui_local_storage_get", "ppp", kOnUse},
    {"zelvo_ui_local_storage_remove", "vp", kOnUse},
    {"zelvo_ui_local_storage_has", "ip", kOnUse},
    {"zelvo_ui_local_storage_clear", "v", kOnUse},
    {"zelvo_json_get", "ppp", kOnUse},
    {"zelvo_ui_fetch_advanced", "vpppppipp", kOnUse},
    // file builtins, on both roads (runtime/native/files.c; unlink from the C library)
    {"zelvo_file_read", "pp", kOnUse},
    {"zelvo_file_exists", "ip", kOnUse},
    {"zelvo_file_size", "lp", kOnUse},
    {"zelvo_file_copy", "ipp", kOnUse},
    {"zelvo_file_rename", "ipp", kOnUse},
    {"unlink", "ip", kOnUse},
    {"zelvo_file_write", "lppi", kOnUse},  // path, text, append
};

const WebRuntimeFunction* findWebRuntimeFunction(const std::string& name) {
    for (const WebRuntimeFunction& row : WEB_RUNTIME_FUNCTIONS)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

llvm::FunctionType* webRuntimeSignature(const std::string& name, llvm::LLVMContext& context) {
    const WebRuntimeFunction* row = findWebRuntimeFunction(name);
    return row ? signatureType(row->signature, context) : nullptr;
}

void declareEveryWebRuntimeFunction(llvm::Module& module) {
    for (const WebRuntimeFunction& row : WEB_RUNTIME_FUNCTIONS)
        module.getOrInsertFunction(row.name, signatureType(row.signature, module.getContext()));
}

void LLVMGenerator::setupWebUIRuntime() {
    for (const WebRuntimeFunction& row : WEB_RUNTIME_FUNCTIONS)
        if (row.upFront) module->getOrInsertFunction(row.name, signatureType(row.signature, context));
    if (module->getGlobalVariable("g_vg", true)) return;
    llvm::PointerType* ptr = builder.getPtrTy();
    new llvm::GlobalVariable(*module, ptr, false, llvm::GlobalValue::InternalLinkage,
                             llvm::ConstantPointerNull::get(ptr), "g_vg");
}

llvm::FunctionCallee LLVMGenerator::webRuntime(const std::string& name) {
    llvm::FunctionType* type = webRuntimeSignature(name, context);
    // Every caller names a row of the table; a misspelt name is a compiler fault.
    if (!type) std::abort();
    return module->getOrInsertFunction(name, type);
}
