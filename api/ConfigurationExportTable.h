#pragma once

// The instrument configuration functions that only write attributes, as one table: the exports are
// defined from it and their test reads it. It names identifiers and values as attributeId (AttributeIds.h)
// and the public header do; expand it where those resolve.
#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"

// One row per export that only writes attributes, in the order written:
//   QX_ATTRIBUTE_EXPORT(export, parameters after vi, writes)
// where each write is QX_WRITE(channel string, attribute id, value). The channel string "" writes every
// channel of a channel-based attribute and once for an attribute of the whole session; where such an
// export takes a channel string it has no effect. A text parameter the header gives no meaning for null
// (a terminal, a trigger name) is declared QX_REQUIRED(parameter, its name as callers spell it) before the
// writes: a null one is refused before the first write. A null channelName means every channel. A value the
// export writes whatever its caller gives is fixed(value): one the session's board never takes refuses the
// export before its first write, as a check of that value is refused. A value whose range the writes before it
// decide is rangedByEarlierWrites(value): refused as a check of it is once they are made, leaving nothing.
#define QX_ATTRIBUTE_EXPORTS(QX_ATTRIBUTE_EXPORT, QX_WRITE, QX_REQUIRED)                                     \
    QX_ATTRIBUTE_EXPORT(ConfigureOutputMode, (ViInt32 outputMode),                                           \
                        QX_WRITE("", attributeId::kOutputMode, outputMode))                                  \
    QX_ATTRIBUTE_EXPORT(ConfigureOperationMode, (ViConstString channelName, ViInt32 operationMode),          \
                        QX_WRITE(channelName, attributeId::kOperationMode, operationMode))                   \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        ConfigureReferenceClock, (ViConstString source, ViReal64 frequency),                                 \
        QX_REQUIRED(source, "source") QX_WRITE("", attributeId::kReferenceClockSource, source)               \
            QX_WRITE("", attributeId::kRefClockFrequency, rangedByEarlierWrites(frequency)))                 \
    QX_ATTRIBUTE_EXPORT(ConfigureOutputImpedance, (ViConstString channelName, ViReal64 impedance),           \
                        QX_WRITE(channelName, attributeId::kOutputImpedance, impedance))                     \
    QX_ATTRIBUTE_EXPORT(ConfigureOutputEnabled, (ViConstString channelName, ViBoolean enabled),              \
                        QX_WRITE(channelName, attributeId::kOutputEnabled, enabled))                         \
    QX_ATTRIBUTE_EXPORT(ConfigureStandardWaveform,                                                           \
                        (ViConstString channelName, ViInt32 waveform, ViReal64 amplitude, ViReal64 dcOffset, \
                         ViReal64 frequency, ViReal64 startPhase),                                           \
                        QX_WRITE(channelName, attributeId::kFuncWaveform, waveform)                          \
                            QX_WRITE(channelName, attributeId::kFuncAmplitude, amplitude)                    \
                                QX_WRITE(channelName, attributeId::kFuncDcOffset, dcOffset)                  \
                                    QX_WRITE(channelName, attributeId::kFuncFrequency, frequency)            \
                                        QX_WRITE(channelName, attributeId::kFuncStartPhase, startPhase))     \
    QX_ATTRIBUTE_EXPORT(ConfigureFrequency, (ViConstString channelName, ViReal64 frequency),                 \
                        QX_WRITE(channelName, attributeId::kFuncFrequency, frequency))                       \
    QX_ATTRIBUTE_EXPORT(ConfigureAmplitude, (ViConstString channelName, ViReal64 amplitude),                 \
                        QX_WRITE(channelName, attributeId::kFuncAmplitude, amplitude))                       \
    QX_ATTRIBUTE_EXPORT(ConfigureSampleRate, (ViReal64 sampleRate),                                          \
                        QX_WRITE("", attributeId::kArbSampleRate, sampleRate))                               \
    QX_ATTRIBUTE_EXPORT(ConfigureClockMode, (ViInt32 clockMode),                                             \
                        QX_WRITE("", attributeId::kClockMode, clockMode))                                    \
    QX_ATTRIBUTE_EXPORT(ConfigureSampleClockSource, (ViConstString source),                                  \
                        QX_REQUIRED(source, "source") QX_WRITE("", attributeId::kSampleClockSource, source)) \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        EnableDigitalFilter, (ViConstString channelName),                                                    \
        QX_WRITE(channelName, attributeId::kDigitalFilterEnabled, fixed(ViBoolean{VI_TRUE})))                \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        DisableDigitalFilter, (ViConstString channelName),                                                   \
        QX_WRITE(channelName, attributeId::kDigitalFilterEnabled, fixed(ViBoolean{VI_FALSE})))               \
    QX_ATTRIBUTE_EXPORT(EnableAnalogFilter, (ViConstString channelName),                                     \
                        QX_WRITE(channelName, attributeId::kAnalogFilterEnabled, fixed(ViBoolean{VI_TRUE}))) \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        DisableAnalogFilter, (ViConstString channelName),                                                    \
        QX_WRITE(channelName, attributeId::kAnalogFilterEnabled, fixed(ViBoolean{VI_FALSE})))                \
    QX_ATTRIBUTE_EXPORT(ConfigureTriggerMode, (ViConstString, ViInt32 triggerMode),                          \
                        QX_WRITE("", attributeId::kTriggerMode, triggerMode))                                \
    QX_ATTRIBUTE_EXPORT(ConfigureTriggerSource, (ViConstString, ViInt32 triggerSource),                      \
                        QX_WRITE("", attributeId::kTriggerSource, triggerSource))                            \
    QX_ATTRIBUTE_EXPORT(ConfigureDigitalEdgeStartTrigger, (ViConstString source, ViInt32 edge),              \
                        QX_REQUIRED(source, "source")                                                        \
                            QX_WRITE("", attributeId::kStartTriggerType, fixed(QXFGEN_VAL_DIGITAL_EDGE))     \
                                QX_WRITE("", attributeId::kDigitalEdgeStartTriggerSource, source)            \
                                    QX_WRITE("", attributeId::kDigitalEdgeStartTriggerEdge, edge))           \
    QX_ATTRIBUTE_EXPORT(ConfigureSoftwareEdgeStartTrigger, (),                                               \
                        QX_WRITE("", attributeId::kStartTriggerType, fixed(QXFGEN_VAL_SOFTWARE_EDGE)))       \
    QX_ATTRIBUTE_EXPORT(DisableStartTrigger, (),                                                             \
                        QX_WRITE("", attributeId::kStartTriggerType, fixed(QXFGEN_VAL_TRIGGER_NONE)))        \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        ConfigureDigitalEdgeScriptTrigger, (ViConstString triggerId, ViConstString source, ViInt32 edge),    \
        QX_REQUIRED(triggerId, "triggerId") QX_REQUIRED(source, "source")                                    \
            QX_WRITE(triggerId, attributeId::kScriptTriggerType, fixed(QXFGEN_VAL_DIGITAL_EDGE))             \
                QX_WRITE(triggerId, attributeId::kDigitalEdgeScriptTriggerSource, source)                    \
                    QX_WRITE(triggerId, attributeId::kDigitalEdgeScriptTriggerEdge, edge))                   \
    QX_ATTRIBUTE_EXPORT(                                                                                     \
        ConfigureDigitalLevelScriptTrigger,                                                                  \
        (ViConstString triggerId, ViConstString source, ViInt32 activeLevel),                                \
        QX_REQUIRED(triggerId, "triggerId") QX_REQUIRED(source, "source")                                    \
            QX_WRITE(triggerId, attributeId::kScriptTriggerType, fixed(QXFGEN_VAL_DIGITAL_LEVEL))            \
                QX_WRITE(triggerId, attributeId::kDigitalLevelScriptTriggerSource, source)                   \
                    QX_WRITE(triggerId, attributeId::kDigitalLevelScriptTriggerActiveLevel, activeLevel))    \
    QX_ATTRIBUTE_EXPORT(ConfigureSoftwareEdgeScriptTrigger, (ViConstString triggerId),                       \
                        QX_REQUIRED(triggerId, "triggerId") QX_WRITE(                                        \
                            triggerId, attributeId::kScriptTriggerType, fixed(QXFGEN_VAL_SOFTWARE_EDGE)))    \
    QX_ATTRIBUTE_EXPORT(DisableScriptTrigger, (ViConstString triggerId),                                     \
                        QX_REQUIRED(triggerId, "triggerId") QX_WRITE(                                        \
                            triggerId, attributeId::kScriptTriggerType, fixed(QXFGEN_VAL_TRIGGER_NONE)))     \
    QX_ATTRIBUTE_EXPORT(ConfigureRefClockSource, (ViInt32 source),                                           \
                        QX_WRITE("", attributeId::kRefClockSource, source))                                  \
    QX_ATTRIBUTE_EXPORT(ConfigureRefClockFrequency, (ViReal64 frequency),                                    \
                        QX_WRITE("", attributeId::kRefClockFrequency, frequency))                            \
    QX_ATTRIBUTE_EXPORT(ConfigureUpdateClockSource, (ViInt32 source),                                        \
                        QX_WRITE("", attributeId::kUpdateClockSource, source))                               \
    QX_ATTRIBUTE_EXPORT(ConfigureSampleClockInputSource, (ViInt32 source),                                   \
                        QX_WRITE("", attributeId::kIviSampleClockSource, source))                            \
    QX_ATTRIBUTE_EXPORT(ConfigureSampleClockOutputEnabled, (ViBoolean enabled),                              \
                        QX_WRITE("", attributeId::kIviSampleClockOutputEnabled, enabled))                    \
    QX_ATTRIBUTE_EXPORT(ConfigureStartTrigger, (ViConstString, ViConstString source, ViInt32 slope),         \
                        QX_REQUIRED(source, "source")                                                        \
                            QX_WRITE("", attributeId::kIviStartTriggerSource, source)                        \
                                QX_WRITE("", attributeId::kIviStartTriggerSlope, slope))
