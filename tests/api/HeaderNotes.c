/* What the public headers say a program gets, run on simulated boards by a program that knows only the
 * headers. The notes are read from the headers' own text (their paths are QX_DRIVER_HEADER and
 * QX_ATTRIBUTE_HEADER), so a note and what the driver does cannot part: every model the driver header lists;
 * the models it names as running no scripts and streaming no waveforms; the settings it names as taken and
 * as refused while generating; its example script; under each enumerated attribute of the attribute header,
 * the values no board takes, the values that read back as others and its default; the unit beside every
 * real-valued attribute. Prints each note that does not hold and fails with their count. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qxFgenVelmar.h"
#include "qxVelmarCal.h"

#define MAX_NAMES 32
#define NAME_SIZE 64
#define MAX_READ_BACK 4

typedef struct {
    int count;
    char names[MAX_NAMES][NAME_SIZE];
} Names;

static int failures = 0;

static void fail(const char* model, const char* what, const char* detail) {
    ++failures;
    printf("%s: %s%s%s\n", model, what, detail[0] ? ": " : "", detail);
}

static char* readFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return NULL;
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* text = malloc((size_t)size + 1);
    if (text != NULL) {
        text[fread(text, 1, (size_t)size, file)] = '\0';
    }
    fclose(file);
    return text;
}

static void addName(Names* names, const char* begin, size_t length) {
    if (names->count < MAX_NAMES && length < NAME_SIZE) {
        memcpy(names->names[names->count], begin, length);
        names->names[names->count++][length] = '\0';
    }
}

static int contains(const Names* names, const char* name) {
    int i;
    for (i = 0; i < names->count; ++i) {
        if (strcmp(names->names[i], name) == 0)
            return 1;
    }
    return 0;
}

/* The texts in double quotes between begin and end. */
static Names quotedIn(const char* begin, const char* end) {
    Names names = {0};
    const char* open = begin;
    while ((open = strchr(open, '"')) != NULL && open < end) {
        const char* close = strchr(open + 1, '"');
        if (close == NULL || close > end)
            break;
        addName(&names, open + 1, (size_t)(close - open - 1));
        open = close + 1;
    }
    return names;
}

/* The names beginning with prefix between begin and end, in order. */
static Names namesIn(const char* prefix, const char* begin, const char* end) {
    Names names = {0};
    const char* name = begin;
    while ((name = strstr(name, prefix)) != NULL && name < end) {
        size_t length = 0;
        while ((name[length] >= 'A' && name[length] <= 'Z') || (name[length] >= '0' && name[length] <= '9') ||
               name[length] == '_')
            ++length;
        addName(&names, name, length);
        name += length;
    }
    return names;
}

/* The QXFGEN_VAL_ names between begin and end, in order. */
static Names valueNamesIn(const char* begin, const char* end) {
    return namesIn("QXFGEN_VAL_", begin, end);
}

/* The quoted names of the sentence of `text` that starts with `start`. */
static Names sentenceNames(const char* text, const char* start) {
    const char* begin = strstr(text, start);
    if (begin == NULL)
        return (Names){0};
    return quotedIn(begin, strstr(begin, ". "));
}

/* The number a "#define <name> <number>" line of the attribute header gives. */
static ViInt32 valueOf(const char* header, const char* name) {
    char line[NAME_SIZE + 16];
    snprintf(line, sizeof line, "\n#define %s ", name);
    const char* definition = strstr(header, line);
    if (definition == NULL) {
        fail("header", "no definition of", name);
        return -1;
    }
    return (ViInt32)strtol(definition + strlen(line), NULL, 10);
}

/* One writable ViInt32 attribute of the attribute header: its identifier, where it is read and written, its
 * default, and the notes under its values. */
typedef struct {
    char name[NAME_SIZE];
    ViAttr id;
    const char* scope;
    char defaultName[NAME_SIZE];
    Names untaken;
    Names readBack;                 /* the values a note says read back as others */
    Names readsAsOf[MAX_READ_BACK]; /* for each of them, what a read may answer */
} Attribute;

/* The name an attribute of a scope is set on: channel "0", the session, or an instance the header names.
 * comment: the comment of the attribute's line, and that line only. */
static const char* scopeNameOf(const char* comment) {
    static const struct {
        const char* scope;
        const char* name;
    } kScopes[] = {{"per channel", "0"},
                   {"per session", ""},
                   {"per MarkerEvents instance", "Marker0"},
                   {"per ScriptTriggers instance", "ScriptTrigger0"},
                   {"per PowerEnableTerminal instance", "AUX0"}};
    size_t i;
    for (i = 0; i < sizeof kScopes / sizeof kScopes[0]; ++i) {
        if (strstr(comment, kScopes[i].scope) != NULL)
            return kScopes[i].name;
    }
    return NULL;
}

/* The notes under the attribute's heading of values: the comments up to its first definition. */
static void readNotes(const char* header, Attribute* attribute) {
    char heading[NAME_SIZE + 8];
    snprintf(heading, sizeof heading, "\n\n/* %s", attribute->name);
    const char* section = strstr(header, heading);
    while (section != NULL && section[strlen(heading)] != ' ' && section[strlen(heading)] != ':')
        section = strstr(section + 1, heading);
    if (section == NULL)
        return;
    const char* end = strstr(section, "\n#define");
    const char* blank = strstr(section + 2, "\n\n");
    if (end == NULL || (blank != NULL && blank < end))
        end = blank;
    const char* note = strstr(section + 2, "\n/* ");
    for (; note != NULL && note < end; note = strstr(note + 1, "\n/* ")) {
        const char* close = strstr(note, "*/");
        if (strncmp(note, "\n/* No board takes ", 19) == 0)
            attribute->untaken = valueNamesIn(note, close);
        const char* readsBack = strstr(note, " reads back as ");
        if (readsBack != NULL && readsBack < close && attribute->readBack.count < MAX_READ_BACK) {
            const Names set = valueNamesIn(note, readsBack);
            addName(&attribute->readBack, set.names[0], strlen(set.names[0]));
            attribute->readsAsOf[attribute->readBack.count - 1] =
                valueNamesIn(readsBack, strchr(readsBack, ':'));
        }
    }
}

/* The writable ViInt32 attributes of the attribute header that have values of their own. */
static int readAttributes(const char* header, Attribute* attributes, int capacity) {
    int count = 0;
    const char* line = header;
    while ((line = strstr(line, "\n#define ")) != NULL && count < capacity) {
        line += 9;
        const char* lineEnd = strchr(line, '\n');
        const char* comment = strstr(line, "/* ViInt32, ");
        const char* written = strstr(line, ", read/write");
        if (comment == NULL || comment > lineEnd || written == NULL || written > lineEnd)
            continue;
        Attribute* attribute = &attributes[count];
        memset(attribute, 0, sizeof *attribute);
        char lineComment[160] = "";
        memcpy(lineComment, comment,
               (size_t)(lineEnd - comment) < sizeof lineComment - 1 ? (size_t)(lineEnd - comment)
                                                                    : sizeof lineComment - 1);
        const size_t nameLength = (size_t)(strchr(line, ' ') - line);
        memcpy(attribute->name, line, nameLength);
        attribute->id = (ViAttr)strtoul(line + nameLength + 1, NULL, 10);
        attribute->scope = scopeNameOf(lineComment);
        const char* defaultName = strstr(written, ", default ");
        if (defaultName != NULL && defaultName < lineEnd) {
            const Names names = valueNamesIn(defaultName, lineEnd);
            strcpy(attribute->defaultName, names.names[0]);
        }
        readNotes(header, attribute);
        if (attribute->scope != NULL &&
            (attribute->defaultName[0] || attribute->untaken.count || attribute->readBack.count))
            ++count;
    }
    return count;
}

static ViSession openModel(const char* model) {
    char options[128];
    ViSession vi = VI_NULL;
    snprintf(options, sizeof options, "Simulate=1,DriverSetup=Model:%s", model);
    if (qxFgenVelmar_InitWithOptions((ViRsrc) "", VI_FALSE, VI_FALSE, options, &vi) != VI_SUCCESS)
        fail(model, "does not open", "");
    return vi;
}

/* What a read answers may be the value written or, by a note, one it reads back as. */
static int readsAs(const char* header, const Attribute* attribute, const char* written, ViInt32 read) {
    int i, k;
    if (read == valueOf(header, written))
        return 1;
    for (i = 0; i < attribute->readBack.count; ++i) {
        if (strcmp(attribute->readBack.names[i], written) != 0)
            continue;
        for (k = 0; k < attribute->readsAsOf[i].count; ++k) {
            if (read == valueOf(header, attribute->readsAsOf[i].names[k]))
                return 1;
        }
    }
    return 0;
}

/* A fresh session reads the default; a value no board takes is refused by a check, and by its Set or the
 * commit after it; a value that reads back as another does. */
static void checkAttribute(const char* header, const char* model, const Attribute* attribute) {
    char detail[256];
    int i;
    ViSession vi = openModel(model);
    ViInt32 read = -1;
    if (attribute->defaultName[0]) {
        const ViStatus status = qxFgenVelmar_GetAttributeViInt32(vi, attribute->scope, attribute->id, &read);
        snprintf(detail, sizeof detail, "%s reads 0x%08X, %d", attribute->defaultName, (unsigned)status,
                 (int)read);
        if (status != VI_SUCCESS || !readsAs(header, attribute, attribute->defaultName, read))
            fail(model, attribute->name, detail);
    }
    for (i = 0; i < attribute->untaken.count; ++i) {
        const ViInt32 value = valueOf(header, attribute->untaken.names[i]);
        snprintf(detail, sizeof detail, "no board takes %s, but it is taken", attribute->untaken.names[i]);
        if (qxFgenVelmar_CheckAttributeViInt32(vi, attribute->scope, attribute->id, value) >= VI_SUCCESS)
            fail(model, attribute->name, detail);
        ViSession fresh = openModel(model);
        if (qxFgenVelmar_SetAttributeViInt32(fresh, attribute->scope, attribute->id, value) >= VI_SUCCESS &&
            qxFgenVelmar_Commit(fresh) >= VI_SUCCESS)
            fail(model, attribute->name, detail);
        qxFgenVelmar_close(fresh);
    }
    qxFgenVelmar_close(vi);
    for (i = 0; i < attribute->readBack.count; ++i) {
        const char* written = attribute->readBack.names[i];
        vi = openModel(model);
        const ViStatus set =
            qxFgenVelmar_SetAttributeViInt32(vi, attribute->scope, attribute->id, valueOf(header, written));
        const ViStatus got = qxFgenVelmar_GetAttributeViInt32(vi, attribute->scope, attribute->id, &read);
        snprintf(detail, sizeof detail, "%s written 0x%08X, read 0x%08X as %d", written, (unsigned)set,
                 (unsigned)got, (int)read);
        if (set != VI_SUCCESS || got != VI_SUCCESS || read == valueOf(header, written) ||
            !readsAs(header, attribute, written, read))
            fail(model, attribute->name, detail);
        qxFgenVelmar_close(vi);
    }
}

/* The analog path a read answers for an output of `vpp` volts peak-to-peak across a load of `load` ohms: a
 * sine of that amplitude, or an arbitrary waveform of half that gain, whose full-scale samples are 1.0. */
static ViInt32 pathFor(const char* model, ViInt32 outputMode, ViReal64 vpp, ViReal64 load) {
    ViSession vi = openModel(model);
    ViInt32 path = -1;
    qxFgenVelmar_ConfigureOutputMode(vi, outputMode);
    qxFgenVelmar_SetAttributeViReal64(vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, load);
    qxFgenVelmar_SetAttributeViInt32(vi, "0", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_SINE);
    qxFgenVelmar_SetAttributeViReal64(vi, "0", QXFGEN_ATTR_FUNC_AMPLITUDE, vpp);
    qxFgenVelmar_SetAttributeViReal64(vi, "0", QXFGEN_ATTR_ARB_GAIN, vpp / 2.0);
    if (qxFgenVelmar_GetAttributeViInt32(vi, "0", QXFGEN_ATTR_ANALOG_PATH, &path) != VI_SUCCESS)
        path = -1;
    qxFgenVelmar_close(vi);
    return path;
}

/* The main path reads back as the low-gain path for a small output and the high-gain one for a large; the
 * amplitude in volts peak-to-peak and the arbitrary gain in volts at a sample of 1.0 choose alike. */
static void checkGainPathChoice(const char* model) {
    static const ViReal64 kSmall = 2.5, kLarge = 3.0, kMatched = -1.0;
    const ViInt32 chosen[] = {pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, kSmall, kMatched),
                              pathFor(model, QXFGEN_VAL_OUTPUT_ARB, kSmall, kMatched),
                              pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, kLarge, kMatched),
                              pathFor(model, QXFGEN_VAL_OUTPUT_ARB, kLarge, kMatched)};
    char detail[128];
    snprintf(detail, sizeof detail, "%d %d at 2.5 Vpp, %d %d at 3 Vpp", (int)chosen[0], (int)chosen[1],
             (int)chosen[2], (int)chosen[3]);
    if (chosen[0] != QXFGEN_VAL_FIXED_LOW_GAIN_ANALOG_PATH || chosen[1] != chosen[0] ||
        chosen[2] != QXFGEN_VAL_FIXED_HIGH_GAIN_ANALOG_PATH || chosen[3] != chosen[2])
        fail(model, "the main analog path's choice", detail);
}

static ViStatus commitAfter(ViSession vi, ViStatus change) {
    return change == VI_SUCCESS ? qxFgenVelmar_Commit(vi) : change;
}

/* Script mode and a streaming waveform are taken and committed, or, on a model the header names, refused by
 * the call that gives them, which leaves the session committing and generating as before. */
static void checkScriptsAndStreaming(const char* model, int without) {
    static const ViReal64 kSamples[8192] = {0.0};
    const ViStatus script = without ? (ViStatus)0xBFFA0010 : VI_SUCCESS;
    const ViStatus streaming = without ? (ViStatus)0xBFFA0012 : VI_SUCCESS;
    ViInt32 handle = -1;
    ViStatus answers[5];
    ViSession vi = openModel(model);
    answers[0] = commitAfter(vi, qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_SCRIPT));
    qxFgenVelmar_close(vi);
    vi = openModel(model);
    qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_SCRIPT);
    answers[1] = qxFgenVelmar_CreateWaveformF64(vi, "", 64, kSamples, &handle);
    answers[2] = qxFgenVelmar_InitiateGeneration(vi);
    qxFgenVelmar_close(vi);
    vi = openModel(model);
    qxFgenVelmar_WriteNamedWaveformF64(vi, "", "streamed", 8192, kSamples);
    answers[3] = commitAfter(
        vi, qxFgenVelmar_SetAttributeViString(vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, "streamed"));
    qxFgenVelmar_close(vi);
    vi = openModel(model);
    qxFgenVelmar_CreateWaveformF64(vi, "", 8192, kSamples, &handle);
    answers[4] = commitAfter(
        vi, qxFgenVelmar_SetAttributeViInt32(vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, handle));
    qxFgenVelmar_close(vi);
    char detail[160];
    snprintf(detail, sizeof detail, "0x%08X 0x%08X 0x%08X, streaming 0x%08X 0x%08X", (unsigned)answers[0],
             (unsigned)answers[1], (unsigned)answers[2], (unsigned)answers[3], (unsigned)answers[4]);
    if (answers[0] != script || (without && (answers[1] != VI_SUCCESS || answers[2] != VI_SUCCESS)) ||
        answers[3] != streaming || answers[4] != streaming)
        fail(model, without ? "runs scripts or streams" : "runs no scripts or streams none", detail);
}

/* A marker's name is any text of one character or more, and names one marker of the session. */
static void checkSparseMarkerNames(const char* model) {
    static const ViReal64 kSamples[64] = {0.0};
    static const ViInt64 kIndexes[1] = {0};
    static const char kName[] = "a marker, with punctuation!";
    ViInt32 first = -1, second = -1;
    ViChar read[64] = "";
    ViSession vi = openModel(model);
    qxFgenVelmar_CreateWaveformF64(vi, "", 64, kSamples, &first);
    qxFgenVelmar_CreateWaveformF64(vi, "", 64, kSamples, &second);
    const ViStatus answers[] = {
        qxFgenVelmar_ConfigureSparseMarker(vi, kName, first, 1, kIndexes, "PFI0"),
        qxFgenVelmar_GetSparseMarkerName(vi, 1, (ViInt32)sizeof read, read),
        qxFgenVelmar_ConfigureSparseMarker(vi, "", second, 1, kIndexes, "PFI0"),
        qxFgenVelmar_ConfigureSparseMarker(vi, "A MARKER, WITH PUNCTUATION!", second, 1, kIndexes, "PFI0"),
        qxFgenVelmar_ConfigureSparseMarker(vi, "another", first, 1, kIndexes, "PFI0"),
        qxFgenVelmar_ConfigureSparseMarker(vi, "\xff", second, 1, kIndexes, "PFI0"),
        qxFgenVelmar_ConfigureSparseMarker(vi, "another", second, 1, kIndexes, "PFI0"),
    };
    const ViStatus expected[] = {
        VI_SUCCESS, VI_SUCCESS, (ViStatus)0xBFFA0010, (ViStatus)0xBFFA0017, (ViStatus)0xBFFA0017,
        -1,         VI_SUCCESS};
    qxFgenVelmar_close(vi);
    size_t i;
    char detail[64];
    for (i = 0; i < sizeof answers / sizeof answers[0]; ++i) {
        snprintf(detail, sizeof detail, "call %u answers 0x%08X", (unsigned)i, (unsigned)answers[i]);
        if (expected[i] == -1 ? answers[i] >= VI_SUCCESS : answers[i] != expected[i])
            fail(model, "a sparse-marker name", detail);
    }
    if (strcmp(read, kName) != 0)
        fail(model, "a sparse-marker name reads back as", read);
}

/* The load impedance's -1 is a matched load: it chooses the analog path as 50 ohms does, while a load of
 * 1000000 ohms, taking about twice the voltage, needs the low-gain path where the matched load needs the
 * high-gain one. */
static void checkMatchedLoad(const char* model) {
    const ViInt32 paths[] = {pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, 3.0, -1.0),
                             pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, 3.0, 50.0),
                             pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, 3.0, 1e6)};
    char detail[96];
    snprintf(detail, sizeof detail, "paths %d, %d, %d for -1, 50 and 1000000 ohms", (int)paths[0],
             (int)paths[1], (int)paths[2]);
    if (paths[0] != QXFGEN_VAL_FIXED_HIGH_GAIN_ANALOG_PATH || paths[1] != paths[0] ||
        paths[2] != QXFGEN_VAL_FIXED_LOW_GAIN_ANALOG_PATH)
        fail(model, "a load impedance of -1", detail);
}

/* The attribute names of the sentence that starts with `start`. */
static Names attributeNamesIn(const char* text, const char* start) {
    const char* begin = strstr(text, start);
    if (begin == NULL)
        return (Names){0};
    return namesIn("QXFGEN_ATTR_", begin, strstr(begin, ". "));
}

/* How a change of a setting is made while the board generates in a mode that uses it: the output mode, and
 * a new value of the setting's type. */
typedef struct {
    const char* name;
    ViAttr id;
    ViInt32 outputMode;
    char type; /* 'r' real, 'i' integer, 'b' boolean, 's' text, 'h' the second handle of seconds[number] */
    ViReal64 number;
    const char* text;
} Change;

static const Change kChanges[] = {
    {"QXFGEN_ATTR_ARB_GAIN", QXFGEN_ATTR_ARB_GAIN, QXFGEN_VAL_OUTPUT_ARB, 'r', 0.5, NULL},
    {"QXFGEN_ATTR_ARB_OFFSET", QXFGEN_ATTR_ARB_OFFSET, QXFGEN_VAL_OUTPUT_ARB, 'r', 0.1, NULL},
    {"QXFGEN_ATTR_FUNC_AMPLITUDE", QXFGEN_ATTR_FUNC_AMPLITUDE, QXFGEN_VAL_OUTPUT_FUNC, 'r', 0.5, NULL},
    {"QXFGEN_ATTR_FUNC_DC_OFFSET", QXFGEN_ATTR_FUNC_DC_OFFSET, QXFGEN_VAL_OUTPUT_FUNC, 'r', 0.1, NULL},
    {"QXFGEN_ATTR_FUNC_FREQUENCY", QXFGEN_ATTR_FUNC_FREQUENCY, QXFGEN_VAL_OUTPUT_FUNC, 'r', 2e6, NULL},
    {"QXFGEN_ATTR_FUNC_WAVEFORM", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_OUTPUT_FUNC, 'i',
     QXFGEN_VAL_WFM_SQUARE, NULL},
    {"QXFGEN_ATTR_FUNC_START_PHASE", QXFGEN_ATTR_FUNC_START_PHASE, QXFGEN_VAL_OUTPUT_FUNC, 'r', 90.0, NULL},
    {"QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH", QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, QXFGEN_VAL_OUTPUT_FUNC, 'r', 30.0,
     NULL},
    {"QXFGEN_ATTR_DIGITAL_GAIN", QXFGEN_ATTR_DIGITAL_GAIN, QXFGEN_VAL_OUTPUT_ARB, 'r', 0.5, NULL},
    {"QXFGEN_ATTR_OUTPUT_ENABLED", QXFGEN_ATTR_OUTPUT_ENABLED, QXFGEN_VAL_OUTPUT_ARB, 'b', VI_FALSE, NULL},
    {"QXFGEN_ATTR_LOAD_IMPEDANCE", QXFGEN_ATTR_LOAD_IMPEDANCE, QXFGEN_VAL_OUTPUT_ARB, 'r', 1e6, NULL},
    {"QXFGEN_ATTR_ANALOG_FILTER_ENABLED", QXFGEN_ATTR_ANALOG_FILTER_ENABLED, QXFGEN_VAL_OUTPUT_ARB, 'b',
     VI_TRUE, NULL},
    {"QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, QXFGEN_VAL_OUTPUT_ARB, 'b',
     VI_FALSE, NULL},
    {"QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, QXFGEN_VAL_OUTPUT_ARB, 'h', 0, NULL},
    {"QXFGEN_ATTR_ARB_SAMPLE_RATE", QXFGEN_ATTR_ARB_SAMPLE_RATE, QXFGEN_VAL_OUTPUT_ARB, 'r', 50e6, NULL},
    {"QXFGEN_ATTR_ARB_SEQUENCE_HANDLE", QXFGEN_ATTR_ARB_SEQUENCE_HANDLE, QXFGEN_VAL_OUTPUT_SEQ, 'h', 1, NULL},
    {"QXFGEN_ATTR_SCRIPT_TO_GENERATE", QXFGEN_ATTR_SCRIPT_TO_GENERATE, QXFGEN_VAL_OUTPUT_SCRIPT, 's', 0,
     "second"},
    {"QXFGEN_ATTR_FREQ_LIST_HANDLE", QXFGEN_ATTR_FREQ_LIST_HANDLE, QXFGEN_VAL_OUTPUT_FREQ_LIST, 'h', 2, NULL},
    {"QXFGEN_ATTR_OUTPUT_MODE", QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_VAL_OUTPUT_ARB, 'i', QXFGEN_VAL_OUTPUT_FUNC,
     NULL},
    {"QXFGEN_ATTR_ARB_MARKER_POSITION", QXFGEN_ATTR_ARB_MARKER_POSITION, QXFGEN_VAL_OUTPUT_ARB, 'i', 4, NULL},
    {"QXFGEN_ATTR_TRIGGER_MODE", QXFGEN_ATTR_TRIGGER_MODE, QXFGEN_VAL_OUTPUT_FUNC, 'i', QXFGEN_VAL_BURST,
     NULL},
};

/* A session generating in the output mode with two of everything the modes play, the first of each chosen;
 * seconds receives the second waveform, sequence and list. The scripts "first" and "second" play a named
 * waveform. */
static ViSession generating(const char* model, ViInt32 outputMode, ViInt32 seconds[3]) {
    static const ViReal64 kSamples[256] = {0.0};
    static const ViReal64 kFrequencies[2] = {1e3, 2e3}, kDurations[2] = {1e-3, 1e-3};
    ViInt32 waveforms[2] = {-1, -1}, sequences[2] = {-1, -1}, lists[2] = {-1, -1}, loops[2] = {1, 1}, i;
    ViInt32 channels = 1;
    ViSession vi = openModel(model);
    qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels);
    for (i = 0; i < 2; ++i)
        qxFgenVelmar_CreateWaveformF64(vi, "", 128 * channels, kSamples, &waveforms[i]);
    for (i = 0; i < 2; ++i) {
        qxFgenVelmar_CreateArbSequence(vi, 2, waveforms, loops, &sequences[i]);
        qxFgenVelmar_CreateFreqList(vi, QXFGEN_VAL_WFM_SINE, 2, kFrequencies, kDurations, &lists[i]);
    }
    seconds[0] = waveforms[1];
    seconds[1] = sequences[1];
    seconds[2] = lists[1];
    qxFgenVelmar_WriteNamedWaveformF64(vi, "", "played", 128 * channels, kSamples);
    qxFgenVelmar_WriteScript(vi, "",
                             "script first repeat forever generate played end repeat end script "
                             "script second generate played end script");
    qxFgenVelmar_ConfigureOutputMode(vi, outputMode);
    qxFgenVelmar_ConfigureArbWaveform(vi, "", waveforms[0], 1.0, 0.0);
    qxFgenVelmar_ConfigureArbSequence(vi, "", sequences[0], 1.0, 0.0);
    qxFgenVelmar_ConfigureFreqList(vi, "", lists[0], 1.0, 0.0, 0.0);
    qxFgenVelmar_SetAttributeViString(vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "first");
    qxFgenVelmar_ConfigureStandardWaveform(vi, "", QXFGEN_VAL_WFM_SINE, 1.0, 0.0, 1e6, 0.0);
    if (qxFgenVelmar_InitiateGeneration(vi) != VI_SUCCESS)
        fail(model, "does not generate in an output mode", "");
    return vi;
}

static ViStatus change(ViSession vi, const Change* setting, const ViInt32 seconds[3]) {
    const char* where = setting->id == QXFGEN_ATTR_TRIGGER_MODE ? "" : "0";
    switch (setting->type) {
        case 'h':
            return qxFgenVelmar_SetAttributeViInt32(vi, where, setting->id, seconds[(int)setting->number]);
        case 'r':
            return qxFgenVelmar_SetAttributeViReal64(vi, where, setting->id, setting->number);
        case 'b':
            return qxFgenVelmar_SetAttributeViBoolean(vi, where, setting->id, (ViBoolean)setting->number);
        case 's':
            return qxFgenVelmar_SetAttributeViString(vi, where, setting->id, setting->text);
        default:
            return qxFgenVelmar_SetAttributeViInt32(vi, where, setting->id, (ViInt32)setting->number);
    }
}

/* Each setting the header names as taken while generating is, and the board goes on; each it names as
 * refused is refused with 0xBFFA2001. */
static void checkChangesWhileGenerating(const char* driverHeader, const char* model) {
    const Names taken = attributeNamesIn(driverHeader, "Taken while generating");
    const Names refused = attributeNamesIn(driverHeader, "Refused while generating with 0xBFFA2001");
    char detail[160];
    int i, k;
    if (taken.count < 4 || refused.count < 4)
        fail("header", "the settings changed while generating are not named", "");
    for (i = 0; i < taken.count + refused.count; ++i) {
        const int isTaken = i < taken.count;
        const char* name = isTaken ? taken.names[i] : refused.names[i - taken.count];
        const Change* setting = NULL;
        for (k = 0; k < (int)(sizeof kChanges / sizeof kChanges[0]); ++k) {
            if (strcmp(kChanges[k].name, name) == 0)
                setting = &kChanges[k];
        }
        if (setting == NULL) {
            fail("header", "names a setting this program cannot change", name);
            continue;
        }
        ViInt32 seconds[3];
        ViSession vi = generating(model, setting->outputMode, seconds);
        const ViStatus answer = change(vi, setting, seconds);
        ViBoolean done = VI_TRUE;
        qxFgenVelmar_IsDone(vi, &done);
        snprintf(detail, sizeof detail, "%s answers 0x%08X while generating, done %d", name, (unsigned)answer,
                 (int)done);
        if (isTaken ? answer != VI_SUCCESS || done != VI_FALSE : answer != (ViStatus)0xBFFA2001)
            fail(model, isTaken ? "a change taken while generating" : "a change refused while generating",
                 detail);
        qxFgenVelmar_close(vi);
    }
}

/* The example script, as the header shows it, is written and played. */
static void checkExampleScript(const char* driverHeader, const char* model) {
    static const ViReal64 kSamples[256] = {0.0};
    char script[1024] = "";
    const char* line = strstr(driverHeader, "An example");
    const char* end = line != NULL ? strstr(line, "end script") : NULL;
    if (end == NULL) {
        fail("header", "shows no example script", "");
        return;
    }
    for (line = strchr(line, '\n'); line != NULL && line < end; line = strchr(line + 1, '\n')) {
        const char* text = line + 1;
        while (*text == ' ' || *text == '*')
            ++text;
        strncat(script, text, (size_t)(strchr(text, '\n') - text));
        strcat(script, "\n");
    }
    ViSession vi = openModel(model);
    ViInt32 channels = 1;
    qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels);
    qxFgenVelmar_WriteNamedWaveformF64(vi, "", "ramp", 128 * channels, kSamples);
    qxFgenVelmar_WriteNamedWaveformF64(vi, "", "sine", 128 * channels, kSamples);
    const ViStatus written = qxFgenVelmar_WriteScript(vi, "", script);
    qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_SCRIPT);
    qxFgenVelmar_SetAttributeViString(vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "example");
    const ViStatus played = qxFgenVelmar_InitiateGeneration(vi);
    char detail[64];
    snprintf(detail, sizeof detail, "written 0x%08X, played 0x%08X", (unsigned)written, (unsigned)played);
    if (written != VI_SUCCESS || played != VI_SUCCESS)
        fail(model, "the example script", detail);
    qxFgenVelmar_close(vi);
}

/* Every real-valued attribute gives its unit after what a read and a write answer. */
static void checkUnits(const char* header) {
    const char* line = header;
    while ((line = strstr(line, "/* ViReal64, ")) != NULL) {
        const char* close = strstr(line, "*/");
        const char* access = strstr(line, "read/write");
        if (access == NULL || access > close)
            access = strstr(line, "read-only");
        if (access == NULL || access > close)
            access = strstr(line, "not supported");
        if (access == NULL || access > close || strchr(access, ',') == NULL || strchr(access, ',') > close) {
            char comment[160] = "";
            strncat(
                comment, line,
                (size_t)(close - line) < sizeof comment - 1 ? (size_t)(close - line) : sizeof comment - 1);
            fail("header", "a real-valued attribute without its unit", comment);
        }
        line = close;
    }
}

/* The driver's password change takes the old password first; the calibration interface's the new one. */
static void checkPasswordOrders(const char* model) {
    uint64_t calibration = 0;
    ViSession vi = openModel(model);
    const ViStatus driver[] = {qxFgenVelmar_ChangeExtCalPassword(vi, "", "first"),
                               qxFgenVelmar_ChangeExtCalPassword(vi, "first", "second"),
                               qxFgenVelmar_ChangeExtCalPassword(vi, "first", "third")};
    qxFgenVelmar_close(vi);
    qxVelmarCal_OpenSimulatedSession(&calibration, NULL);
    const int32_t cal[] = {qxVelmarCal_ChangeExternalCalPassword(calibration, "first", "", NULL),
                           qxVelmarCal_ChangeExternalCalPassword(calibration, "second", "first", NULL),
                           qxVelmarCal_ChangeExternalCalPassword(calibration, "third", "first", NULL)};
    qxVelmarCal_CloseSession(calibration, NULL);
    char detail[128];
    snprintf(detail, sizeof detail, "driver 0x%08X 0x%08X 0x%08X, calibration %d %d %d", (unsigned)driver[0],
             (unsigned)driver[1], (unsigned)driver[2], (int)cal[0], (int)cal[1], (int)cal[2]);
    if (driver[0] != VI_SUCCESS || driver[1] != VI_SUCCESS || driver[2] >= VI_SUCCESS || cal[0] != 0 ||
        cal[1] != 0 || cal[2] >= 0)
        fail(model, "the order of the passwords", detail);
}

int main(void) {
    char* driverHeader = readFile(QX_DRIVER_HEADER);
    char* attributeHeader = readFile(QX_ATTRIBUTE_HEADER);
    if (driverHeader == NULL || attributeHeader == NULL) {
        printf("the headers cannot be read\n");
        return 1;
    }
    static Attribute attributes[128];
    const int attributeCount = readAttributes(attributeHeader, attributes, 128);
    const Names models = sentenceNames(driverHeader, "The models:");
    const Names withoutScripts = sentenceNames(driverHeader, "Models without scripts or streaming:");
    printf("%d models, %d without scripts, %d enumerated attributes with notes\n", models.count,
           withoutScripts.count, attributeCount);
    if (models.count < 10 || withoutScripts.count == 0 || attributeCount < 20) {
        printf("the notes were not found\n");
        return 1;
    }
    int m, a;
    for (m = 0; m < models.count; ++m) {
        const char* model = models.names[m];
        for (a = 0; a < attributeCount; ++a)
            checkAttribute(attributeHeader, model, &attributes[a]);
        checkGainPathChoice(model);
        checkScriptsAndStreaming(model, contains(&withoutScripts, model));
        checkSparseMarkerNames(model);
        checkMatchedLoad(model);
        if (!contains(&withoutScripts, model))
            checkExampleScript(driverHeader, model);
    }
    /* The boards alike take or refuse a change while generating: one of two channels is enough. */
    checkChangesWhileGenerating(driverHeader, "6634 (2CH)");
    checkUnits(attributeHeader);
    checkPasswordOrders(models.names[0]);
    free(driverHeader);
    free(attributeHeader);
    printf("%d notes do not hold\n", failures);
    return failures == 0 ? 0 : 2;
}
