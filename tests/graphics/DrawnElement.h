#pragma once
// Elements drawn as the credits are drawn: through a memory effect DC into a transparent picture.
#include "graphics/document/CGraphicElement.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "tests/graphics/PictureTesting.h"
#include <cstdlib>

namespace picture_testing {

inline wxBitmap drawnElement(graphics::CGraphicElement& element, const graphics::CMatrix4& matrix, int width = 100,
                             int height = 100, int decorationMode = graphics::decoration::final) {
    wxBitmap picture = transparentPicture(width, height);
    {
        graphics::TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        graphics::CPaintContext context(&dc, 0);
        context.matrix = matrix;
        context.decorationMode = decorationMode;
        element.draw(context);
    }
    return picture;
}

/// Every channel within the tolerance.
inline bool near(const Pixel& a, const Pixel& b, int tolerance) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

} // namespace picture_testing
