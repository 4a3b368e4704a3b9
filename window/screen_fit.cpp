#include "window/screen_fit.h"

namespace velquon {

ScreenFit FitToScreen(int outerWidth, int outerHeight, int screenWidth, int screenHeight) {
  ScreenFit fit;
  fit.accepted = outerWidth <= screenWidth && outerHeight <= screenHeight - kScreenAllowance;
  fit.left = (screenWidth - outerWidth) / 2.0;
  fit.top = (screenHeight - outerHeight - kScreenAllowance) / 2.0;
  return fit;
}

}  // namespace velquon
