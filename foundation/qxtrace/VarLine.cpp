/*
 * Prints messages under a held line context; print forwards to the virtual vprint, so a derived
 * class changes where the line goes.
 */
#include "foundation/qxtrace/VarLine.h"

void qxsdbg_VarLine::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    vprint(format, arguments);
    va_end(arguments);
}

void qxsdbg_VarLine::vprint(const char* format, va_list arguments) {
    qxsdbg::vprintLine(context_, format, arguments);
}

// Overwrites the previous line, so text() shows the latest one.
void qxsdbg_VarLineToBuffer::vprint(const char* format, va_list arguments) {
    length_ = qxsdbg::formatLine(buffer_, context(), format, arguments);
}
