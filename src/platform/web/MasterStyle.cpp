#include "platform/web/MasterStyle.h"

namespace platform::web {

// Sizes are CSS pixels; the page is laid out 360 CSS pixels wide on a phone's screen.
const char* const kMasterStyle = R"css(
html { display: block; color: #222222; background-color: #ffffff; }
head, style, script, title, meta, link, template, noscript { display: none; }
body { display: block; margin: 8px; font-family: sans-serif; font-size: 16px; line-height: 1.4; }
div, p, section, article, header, footer, main, nav, aside, address, blockquote, figure,
figcaption, form, fieldset, hr, pre, dl, dt, dd, ul, ol, h1, h2, h3, h4, h5, h6, center {
  display: block;
}
p, blockquote, figure, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 32px; margin-right: 32px; }
dd { margin-left: 32px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { font-size: 1em; margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 32px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
hr { border-top: 1px solid #999999; margin-top: 8px; margin-bottom: 8px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a:link, a { color: #1a5fb4; text-decoration: underline; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
br { display: block; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 2px; }
caption { display: table-caption; text-align: center; }
center { text-align: center; }
)css";

}  // namespace platform::web
