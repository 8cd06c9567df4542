/* The enumerated attributes the other examples set through configuration functions, and a few more, set by
 * the names of their values (the names the driver's error texts give them too), committed, and read back. */
#include <stdio.h>
#include <stdlib.h>

#include "ExampleSession.h"

struct EnumeratedSetting {
    const char* channel;
    ViAttr attribute;
    ViInt32 value;
    const char* attributeName;
    const char* valueName;
};

/* "" for an attribute of the whole session; the header says beside each attribute what it is set on. */
#define SETTING(channel, attribute, value) \
    { channel, attribute, value, #attribute, #value }
static const struct EnumeratedSetting kSettings[] = {
    SETTING("", QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_VAL_OUTPUT_ARB),
    SETTING("", QXFGEN_ATTR_TRIGGER_MODE, QXFGEN_VAL_SINGLE),
    SETTING("0", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_TRIANGLE),
    SETTING("", QXFGEN_ATTR_CLOCK_MODE, QXFGEN_VAL_HIGH_RESOLUTION),
    SETTING("", QXFGEN_ATTR_START_TRIGGER_TYPE, QXFGEN_VAL_DIGITAL_EDGE),
    SETTING("", QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE, QXFGEN_VAL_RISING_EDGE),
    SETTING("0", QXFGEN_ATTR_TERMINAL_CONFIGURATION, QXFGEN_VAL_SINGLE_ENDED),
    SETTING("0", QXFGEN_ATTR_IDLE_BEHAVIOR, QXFGEN_VAL_HOLD_LAST_VALUE),
    SETTING("Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR, QXFGEN_VAL_PULSE),
    SETTING("Marker0", QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY, QXFGEN_VAL_ACTIVE_HIGH),
};
#undef SETTING

static void describe(char* step, size_t size, const char* verb, const struct EnumeratedSetting* setting) {
    snprintf(step, size, "%s %s of \"%s\": %s", verb, setting->attributeName, setting->channel,
             setting->valueName);
}

int main(void) {
    const ViSession vi = exampleOpen("enumerated attributes: set by the names of their values and read back");
    const size_t count = sizeof kSettings / sizeof kSettings[0];
    char step[256];
    size_t k;
    for (k = 0; k < count; ++k) {
        const struct EnumeratedSetting* setting = &kSettings[k];
        describe(step, sizeof step, "set", setting);
        exampleCheck(
            vi, qxFgenVelmar_SetAttributeViInt32(vi, setting->channel, setting->attribute, setting->value),
            step);
    }
    exampleCheck(vi, qxFgenVelmar_Commit(vi), "commit the configuration to the board");
    for (k = 0; k < count; ++k) {
        const struct EnumeratedSetting* setting = &kSettings[k];
        ViInt32 value = 0;
        describe(step, sizeof step, "read back", setting);
        exampleCheck(vi, qxFgenVelmar_GetAttributeViInt32(vi, setting->channel, setting->attribute, &value),
                     step);
        if (value != setting->value) {
            fprintf(stderr, "FAILED: %s reads %d, not %d\n", setting->attributeName, (int)value,
                    (int)setting->value);
            exampleClose(vi);
            return EXIT_FAILURE;
        }
    }
    exampleClose(vi);
    return 0;
}
