// Whether the desktop can open a workbook: an export that cannot be opened
// says where its file lies instead.
#pragma once

namespace velmora {

// Whether the desktop has a program for .xlsx workbooks. On freedesktop
// systems starting xdg-open succeeds even when it then finds nothing to hand
// the file to, so the program registered for the type is asked for first;
// where that cannot be asked, opening is simply tried.
bool desktopOpensWorkbooks();

}  // namespace velmora
