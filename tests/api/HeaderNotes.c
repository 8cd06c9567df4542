/* What the public headers say a program gets, run on simulated boards by a program that knows only the
 * headers. The notes are read from the headers' own text (their paths are QX_DRIVER_HEADER and
 * QX_ATTRIBUTE_HEADER), so a note and what the driver does cannot part: every model the driver header lists;
 * the models it names as running no scripts and streaming no waveforms; under each enumerated attribute of
 * the attribute header, the values no board takes, the values that read back as others and its default.
 * Prints each note that does not hold and fails with their count. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qxFgenVelmar.h"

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

/* The QXFGEN_VAL_ names between begin and end, in order. */
static Names valueNamesIn(const char* begin, const char* end) {
    Names names = {0};
    const char* name = begin;
    while ((name = strstr(name, "QXFGEN_VAL_")) != NULL && name < end) {
        size_t length = 0;
        while ((name[length] >= 'A' && name[length] <= 'Z') || (name[length] >= '0' && name[length] <= '9') ||
               name[length] == '_')
            ++length;
        addName(&names, name, length);
        name += length;
    }
    return names;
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

/* The analog path a read answers for an output of `vpp` volts peak-to-peak: a sine of that amplitude, or an
 * arbitrary waveform of half that gain, whose full-scale samples are 1.0. */
static ViInt32 pathFor(const char* model, ViInt32 outputMode, ViReal64 vpp) {
    ViSession vi = openModel(model);
    ViInt32 path = -1;
    qxFgenVelmar_ConfigureOutputMode(vi, outputMode);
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
    static const ViReal64 kSmall = 2.5, kLarge = 3.0;
    const ViInt32 chosen[] = {
        pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, kSmall), pathFor(model, QXFGEN_VAL_OUTPUT_ARB, kSmall),
        pathFor(model, QXFGEN_VAL_OUTPUT_FUNC, kLarge), pathFor(model, QXFGEN_VAL_OUTPUT_ARB, kLarge)};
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
 * whatever commits next. */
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
    if (answers[0] != script || (without && (answers[1] != script || answers[2] != script)) ||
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
    }
    free(driverHeader);
    free(attributeHeader);
    printf("%d notes do not hold\n", failures);
    return failures == 0 ? 0 : 2;
}
