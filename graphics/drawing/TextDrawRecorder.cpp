/*
 * Keeps a pointer to the recorder constructed last, and clears it only when that same recorder is
 * destroyed.
 */
#include "graphics/drawing/TextDrawRecorder.h"

namespace graphics {

namespace {
TextDrawRecorder* installed = nullptr;
} // namespace

TextDrawRecorder::TextDrawRecorder() {
    installed = this;
}

TextDrawRecorder::~TextDrawRecorder() {
    if (installed == this)
        installed = nullptr;
}

TextDrawRecorder* TextDrawRecorder::current() {
    return installed;
}

} // namespace graphics
