/* Reaches the installed driver through its public header only. */
#include <stdio.h>
#include <string.h>

#include "qxFgenVelmar.h"

int main(void) {
    ViInt32 code = -1;
    ViChar text[256] = "stale";
    if (qxFgenVelmar_error_query(VI_NULL, &code, text) != 0x3FFA0068 || code != 0 || text[0] != '\0')
        return 1;
    if (qxFgenVelmar_ErrorHandler(VI_NULL, (ViStatus)0xBFFA1190, text) != VI_SUCCESS || strlen(text) == 0)
        return 2;
    /* The driver's own translator answers, not the fallback text of a failed translation. */
    if (strstr(text, "Could not retrieve error description") != NULL)
        return 3;
    printf("%s\n", text);
    return 0;
}
