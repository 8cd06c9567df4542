-- Display names and value names of the driver's attributes, in English. An attribute is keyed by its
-- identifier written as eight upper-case hexadecimal digits, a value name by the value's decimal text.

local attributes = {
    ["001312D1"] = { -- 1250001
        shortName = "Output Mode",
        enums = {
            ["0"] = "QXFGEN_VAL_OUTPUT_FUNC",
            ["101"] = "QXFGEN_VAL_OUTPUT_FREQ_LIST",
            ["1"] = "QXFGEN_VAL_OUTPUT_ARB",
            ["2"] = "QXFGEN_VAL_OUTPUT_SEQ",
            ["102"] = "QXFGEN_VAL_OUTPUT_SCRIPT",
        },
    },
    ["001312D3"] = { shortName = "Output Enabled" }, -- 1250003
    ["00118D2E"] = { shortName = "Digital Gain" }, -- 1150254
    ["00118D0E"] = { -- 1150222
        shortName = "Analog Path",
        enums = {
            ["0"] = "QXFGEN_VAL_MAIN_ANALOG_PATH",
            ["1"] = "QXFGEN_VAL_DIRECT_ANALOG_PATH",
            ["2"] = "QXFGEN_VAL_FIXED_LOW_GAIN_ANALOG_PATH",
            ["3"] = "QXFGEN_VAL_FIXED_HIGH_GAIN_ANALOG_PATH",
        },
    },
    ["00118D0C"] = { shortName = "Load Impedance" }, -- 1150220
    ["001312D4"] = { shortName = "Output Impedance" }, -- 1250004
    ["00118D9D"] = { -- 1150365
        shortName = "Terminal Configuration",
        enums = {
            ["300"] = "QXFGEN_VAL_SINGLE_ENDED",
            ["301"] = "QXFGEN_VAL_DIFFERENTIAL",
        },
    },
    ["00118D9E"] = { shortName = "Common Mode Offset" }, -- 1150366
    ["00118DA1"] = { shortName = "Channel Delay" }, -- 1150369
    ["00118DCD"] = { shortName = "Absolute Delay" }, -- 1150413
    ["00118C97"] = { shortName = "Analog Filter Enabled" }, -- 1150103
    ["00118C96"] = { shortName = "Digital Filter Enabled" }, -- 1150102
    ["00118D0A"] = { shortName = "Digital Filter Interpolation Factor" }, -- 1150218
    ["00118D73"] = { shortName = "Flatness Correction Enabled" }, -- 1150323
    ["00118D1A"] = { shortName = "Analog Data Mask" }, -- 1150234
    ["00118D1B"] = { shortName = "Analog Static Value" }, -- 1150235
    ["00118D1C"] = { shortName = "Digital Data Mask" }, -- 1150236
    ["00118D1D"] = { shortName = "Digital Static Value" }, -- 1150237
    ["00118C95"] = { shortName = "Digital Pattern Enabled" }, -- 1150101
    ["00118DCB"] = { shortName = "AUX Power Enabled" }, -- 1150411
    ["00118DA9"] = { -- 1150377
        shortName = "Idle Behavior",
        enums = {
            ["400"] = "QXFGEN_VAL_HOLD_LAST_VALUE",
            ["401"] = "QXFGEN_VAL_JUMP_TO_VALUE",
        },
    },
    ["00118DAA"] = { shortName = "Idle Value" }, -- 1150378
    ["00118DAB"] = { -- 1150379
        shortName = "Wait Behavior",
        enums = {
            ["400"] = "QXFGEN_VAL_HOLD_LAST_VALUE",
            ["401"] = "QXFGEN_VAL_JUMP_TO_VALUE",
        },
    },
    ["00118DAC"] = { shortName = "Wait Value" }, -- 1150380
    ["0013139A"] = { shortName = "Gain" }, -- 1250202
    ["0013139B"] = { shortName = "Offset" }, -- 1250203
    ["00131399"] = { shortName = "Arbitrary Waveform Handle" }, -- 1250201
    ["00118D77"] = { shortName = "Marker Position" }, -- 1150327
    ["00118D78"] = { shortName = "Repeat Count" }, -- 1150328
    ["001313A3"] = { shortName = "Arbitrary Sequence Handle" }, -- 1250211
    ["001313A4"] = { shortName = "Max Number of Sequences" }, -- 1250212
    ["001313A6"] = { shortName = "Max Sequence Length" }, -- 1250214
    ["001313A5"] = { shortName = "Min Sequence Length" }, -- 1250213
    ["001313A7"] = { shortName = "Max Loop Count" }, -- 1250215
    ["00118D3E"] = { shortName = "Script to Generate" }, -- 1150270
    ["0013139E"] = { shortName = "Waveform Quantum" }, -- 1250206
    ["0013139D"] = { shortName = "Max Number of Waveforms" }, -- 1250205
    ["0013139F"] = { shortName = "Min Waveform Size" }, -- 1250207
    ["001313A0"] = { shortName = "Max Waveform Size" }, -- 1250208
    ["00118D21"] = { shortName = "Data Transfer Block Size" }, -- 1150241
    ["00118D20"] = { shortName = "File Transfer Block Size" }, -- 1150240
    ["00118DA5"] = { shortName = "Maximum Bandwidth" }, -- 1150373
    ["00118D24"] = { shortName = "Direct DMA Enabled" }, -- 1150244
    ["00118D42"] = { shortName = "Direct DMA Window Address" }, -- 1150274
    ["00118D25"] = { shortName = "Direct DMA Window Size" }, -- 1150245
    ["00118D74"] = { shortName = "Streaming Waveform Handle" }, -- 1150324
    ["00118D76"] = { shortName = "Streaming Waveform Name" }, -- 1150326
    ["00118D75"] = { shortName = "Space Available in Streaming Waveform" }, -- 1150325
    ["00118DC9"] = { shortName = "Streaming Write Timeout" }, -- 1150409
    ["00118DA7"] = { shortName = "Maximum In-Flight Read Requests" }, -- 1150375
    ["00118D9A"] = { shortName = "PCI DMA Optimizations Enabled" }, -- 1150362
    ["00118DA6"] = { shortName = "Preferred Packet Size" }, -- 1150374
    ["00118D26"] = { shortName = "OSP Enabled" }, -- 1150246
    ["00118D28"] = { shortName = "IQ Rate" }, -- 1150248
    ["00118D27"] = { -- 1150247
        shortName = "Data Processing Mode",
        enums = {
            ["0"] = "QXFGEN_VAL_OSP_REAL",
            ["1"] = "QXFGEN_VAL_OSP_COMPLEX",
        },
    },
    ["00118DA2"] = { -- 1150370
        shortName = "OSP Mode",
        enums = {
            ["0"] = "QXFGEN_VAL_OSP_MODE_IF",
            ["1"] = "QXFGEN_VAL_OSP_MODE_BASEBAND",
        },
    },
    ["00118D29"] = { shortName = "Carrier Enabled" }, -- 1150249
    ["00118D2A"] = { shortName = "Carrier Frequency" }, -- 1150250
    ["00118DA3"] = { shortName = "Frequency Shift" }, -- 1150371
    ["00118D2D"] = { -- 1150253
        shortName = "Filter Type",
        enums = {
            ["0"] = "QXFGEN_VAL_OSP_FLAT",
            ["1"] = "QXFGEN_VAL_OSP_RAISED_COSINE",
            ["2"] = "QXFGEN_VAL_OSP_ROOT_RAISED_COSINE",
            ["3"] = "QXFGEN_VAL_OSP_GAUSSIAN",
            ["4"] = "QXFGEN_VAL_OSP_CUSTOM",
        },
    },
    ["00118D35"] = { shortName = "Flat Filter Passband" }, -- 1150261
    ["00118D34"] = { shortName = "Raised Cosine Filter Alpha" }, -- 1150260
    ["00118D33"] = { shortName = "Root Raised Cosine Filter Alpha" }, -- 1150259
    ["00118D36"] = { shortName = "Gaussian Filter BT" }, -- 1150262
    ["00118D2B"] = { shortName = "Carrier Phase I" }, -- 1150251
    ["00118D2C"] = { shortName = "Carrier Phase Q" }, -- 1150252
    ["00118D38"] = { shortName = "Pre-filter Gain I" }, -- 1150264
    ["00118D39"] = { shortName = "Pre-filter Gain Q" }, -- 1150265
    ["00118D3A"] = { shortName = "Pre-filter Offset I" }, -- 1150266
    ["00118D3B"] = { shortName = "Pre-filter Offset Q" }, -- 1150267
    ["00118D2F"] = { shortName = "FIR Filter Enabled" }, -- 1150255
    ["00118D30"] = { shortName = "FIR Interpolation" }, -- 1150256
    ["00118D31"] = { shortName = "CIC Filter Enabled" }, -- 1150257
    ["00118D37"] = { shortName = "CIC Filter Gain" }, -- 1150263
    ["00118D32"] = { shortName = "CIC Interpolation" }, -- 1150258
    ["00118DB5"] = { shortName = "Compensate for Filter Group Delay" }, -- 1150389
    ["00118D3C"] = { -- 1150268
        shortName = "OSP Overflow Error Reporting",
        enums = {
            ["0"] = "QXFGEN_VAL_ERROR_REPORTING_ERROR",
            ["2"] = "QXFGEN_VAL_ERROR_REPORTING_DISABLED",
        },
    },
    ["00118D3D"] = { shortName = "OSP Overflow Status" }, -- 1150269
    ["00118DB7"] = { shortName = "P2P Enabled" }, -- 1150391
    ["00118DB8"] = { shortName = "Destination Channels" }, -- 1150392
    ["00118DB9"] = { shortName = "Endpoint Size" }, -- 1150393
    ["00118DBA"] = { shortName = "Space Available In Endpoint" }, -- 1150394
    ["00118DBB"] = { shortName = "Most Space Available In Endpoint" }, -- 1150395
    ["00118DBC"] = { shortName = "Endpoint Count" }, -- 1150396
    ["00118DC0"] = { shortName = "Data Transfer Permission Interval" }, -- 1150400
    ["00118DC8"] = { shortName = "Data Transfer Permission Initial Credits" }, -- 1150408
    ["00118DBD"] = { shortName = "Manual Configuration Enabled" }, -- 1150397
    ["00118DBE"] = { shortName = "Data Transfer Permission Address" }, -- 1150398
    ["00118DBF"] = { -- 1150399
        shortName = "Data Transfer Permission Address Type",
        enums = {
            ["0"] = "QXFGEN_VAL_PHYSICAL_ADDRESS",
            ["1"] = "QXFGEN_VAL_VIRTUAL_ADDRESS",
        },
    },
    ["00118DC1"] = { shortName = "Endpoint Window Address" }, -- 1150401
    ["00118DC2"] = { -- 1150402
        shortName = "Endpoint Window Address Type",
        enums = {
            ["0"] = "QXFGEN_VAL_PHYSICAL_ADDRESS",
            ["1"] = "QXFGEN_VAL_VIRTUAL_ADDRESS",
        },
    },
    ["00118DC3"] = { shortName = "Endpoint Window Size" }, -- 1150403
    ["00118DC5"] = { shortName = "Done Notification Address" }, -- 1150405
    ["00118DC6"] = { -- 1150406
        shortName = "Done Notification Address Type",
        enums = {
            ["0"] = "QXFGEN_VAL_PHYSICAL_ADDRESS",
            ["1"] = "QXFGEN_VAL_VIRTUAL_ADDRESS",
        },
    },
    ["00118DC7"] = { shortName = "Done Notification Value" }, -- 1150407
    ["00131335"] = { -- 1250101
        shortName = "Waveform",
        enums = {
            ["1"] = "QXFGEN_VAL_WFM_SINE",
            ["2"] = "QXFGEN_VAL_WFM_SQUARE",
            ["3"] = "QXFGEN_VAL_WFM_TRIANGLE",
            ["4"] = "QXFGEN_VAL_WFM_RAMP_UP",
            ["5"] = "QXFGEN_VAL_WFM_RAMP_DOWN",
            ["6"] = "QXFGEN_VAL_WFM_DC",
            ["101"] = "QXFGEN_VAL_WFM_NOISE",
            ["102"] = "QXFGEN_VAL_WFM_USER",
        },
    },
    ["00131336"] = { shortName = "Amplitude" }, -- 1250102
    ["00131337"] = { shortName = "DC Offset" }, -- 1250103
    ["00131339"] = { shortName = "Start Phase" }, -- 1250105
    ["0013133A"] = { shortName = "Duty Cycle High" }, -- 1250106
    ["00118C99"] = { shortName = "Sync Duty Cycle High" }, -- 1150105
    ["00118D7A"] = { shortName = "Sync Out Output Terminal" }, -- 1150330
    ["00131338"] = { shortName = "Frequency" }, -- 1250104
    ["00118D1E"] = { shortName = "Buffer Size" }, -- 1150238
    ["00118D1F"] = { shortName = "Maximum Buffer Size" }, -- 1150239
    ["00118D00"] = { shortName = "Frequency List Handle" }, -- 1150208
    ["00118D01"] = { shortName = "Max Number Of Frequency Lists" }, -- 1150209
    ["00118D03"] = { shortName = "Max Frequency List Length" }, -- 1150211
    ["00118D02"] = { shortName = "Min Frequency List Length" }, -- 1150210
    ["00118D06"] = { shortName = "Frequency List Duration Quantum" }, -- 1150214
    ["00118D05"] = { shortName = "Max Frequency List Duration" }, -- 1150213
    ["00118D04"] = { shortName = "Min Frequency List Duration" }, -- 1150212
    ["00118CA1"] = { shortName = "Reference Clock Source" }, -- 1150113
    ["00118C9B"] = { shortName = "Reference Clock Frequency" }, -- 1150107
    ["00118D71"] = { shortName = "Exported Reference Clock Output Terminal" }, -- 1150321
    ["00118D72"] = { shortName = "Exported Onboard Reference Clock Output Terminal" }, -- 1150322
    ["0013139C"] = { shortName = "Sample Rate" }, -- 1250204
    ["00118C9E"] = { -- 1150110
        shortName = "Sample Clock Mode",
        enums = {
            ["1"] = "QXFGEN_VAL_DIVIDE_DOWN",
            ["0"] = "QXFGEN_VAL_HIGH_RESOLUTION",
            ["2"] = "QXFGEN_VAL_AUTOMATIC",
        },
    },
    ["00118CA0"] = { shortName = "Sample Clock Source" }, -- 1150112
    ["00118D70"] = { shortName = "Exported Sample Clock Output Terminal" }, -- 1150320
    ["00118D0B"] = { shortName = "Exported Sample Clock Divisor" }, -- 1150219
    ["00118DA0"] = { shortName = "Sample Clock Timebase Rate" }, -- 1150368
    ["00118D9F"] = { shortName = "Sample Clock Timebase Source" }, -- 1150367
    ["00118D79"] = { shortName = "Exported Sample Clock Timebase Output Terminal" }, -- 1150329
    ["00118D16"] = { shortName = "Exported Sample Clock Timebase Divisor" }, -- 1150230
    ["00118DA8"] = { shortName = "External Sample Clock Multiplier" }, -- 1150376
    ["00118D17"] = { shortName = "Sample Clock Absolute Delay" }, -- 1150231
    ["00118D19"] = { shortName = "External Clock Delay Binary Value" }, -- 1150233
    ["00118D18"] = { shortName = "Oscillator Phase DAC Value" }, -- 1150232
    ["00118D68"] = { shortName = "Marker Event Output Terminal" }, -- 1150312
    ["00118D86"] = { -- 1150342
        shortName = "Marker Event Output Behavior",
        enums = {
            ["101"] = "QXFGEN_VAL_PULSE",
            ["103"] = "QXFGEN_VAL_TOGGLE",
        },
    },
    ["00118D69"] = { -- 1150313
        shortName = "Marker Event Pulse Polarity",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D85"] = { -- 1150341
        shortName = "Marker Event Pulse Width Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D84"] = { shortName = "Marker Event Pulse Width Value" }, -- 1150340
    ["00118D87"] = { -- 1150343
        shortName = "Marker Event Toggle Initial State",
        enums = {
            ["101"] = "QXFGEN_VAL_HIGH",
            ["102"] = "QXFGEN_VAL_LOW",
        },
    },
    ["00118D93"] = { -- 1150355
        shortName = "Marker Event Delay Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D92"] = { shortName = "Marker Event Delay Value" }, -- 1150354
    ["00118D8E"] = { shortName = "Marker Event Latched Status" }, -- 1150350
    ["00118D8D"] = { shortName = "All Marker Events Latched Status" }, -- 1150349
    ["00118D89"] = { shortName = "Marker Event Live Status" }, -- 1150345
    ["00118D88"] = { shortName = "All Marker Events Live Status" }, -- 1150344
    ["00118D83"] = { shortName = "Data Marker Event Output Terminal" }, -- 1150339
    ["00118D81"] = { shortName = "Data Marker Event Bit Number" }, -- 1150337
    ["00118D82"] = { -- 1150338
        shortName = "Data Marker Event Level Polarity",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D66"] = { shortName = "Ready For Start Event Output Terminal" }, -- 1150310
    ["00118D67"] = { -- 1150311
        shortName = "Ready For Start Event Active Level",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D8C"] = { shortName = "Ready For Start Event Live Status" }, -- 1150348
    ["00118D6A"] = { shortName = "Started Event Output Terminal" }, -- 1150314
    ["00118D7B"] = { -- 1150331
        shortName = "Started Event Output Behavior",
        enums = {
            ["101"] = "QXFGEN_VAL_PULSE",
            ["102"] = "QXFGEN_VAL_LEVEL",
        },
    },
    ["00118D6E"] = { -- 1150318
        shortName = "Started Event Pulse Polarity",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D7D"] = { -- 1150333
        shortName = "Started Event Pulse Width Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D7F"] = { shortName = "Started Event Pulse Width Value" }, -- 1150335
    ["00118D6C"] = { -- 1150316
        shortName = "Started Event Active Level",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D95"] = { -- 1150357
        shortName = "Started Event Delay Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D94"] = { shortName = "Started Event Delay Value" }, -- 1150356
    ["00118D90"] = { shortName = "Started Event Latched Status" }, -- 1150352
    ["00118D6B"] = { shortName = "Done Event Output Terminal" }, -- 1150315
    ["00118D7C"] = { -- 1150332
        shortName = "Done Event Output Behavior",
        enums = {
            ["101"] = "QXFGEN_VAL_PULSE",
            ["102"] = "QXFGEN_VAL_LEVEL",
        },
    },
    ["00118D6F"] = { -- 1150319
        shortName = "Done Event Pulse Polarity",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D7E"] = { -- 1150334
        shortName = "Done Event Pulse Width Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D80"] = { shortName = "Done Event Pulse Width Value" }, -- 1150336
    ["00118D6D"] = { -- 1150317
        shortName = "Done Event Active Level",
        enums = {
            ["101"] = "QXFGEN_VAL_ACTIVE_HIGH",
            ["102"] = "QXFGEN_VAL_ACTIVE_LOW",
        },
    },
    ["00118D97"] = { -- 1150359
        shortName = "Done Event Delay Units",
        enums = {
            ["101"] = "QXFGEN_VAL_SAMPLE_CLOCK_PERIODS",
            ["102"] = "QXFGEN_VAL_SECONDS",
        },
    },
    ["00118D96"] = { shortName = "Done Event Delay Value" }, -- 1150358
    ["00118D8F"] = { shortName = "Done Event Latched Status" }, -- 1150351
    ["00118C9C"] = { -- 1150108
        shortName = "Trigger Mode",
        enums = {
            ["1"] = "QXFGEN_VAL_SINGLE",
            ["2"] = "QXFGEN_VAL_CONTINUOUS",
            ["3"] = "QXFGEN_VAL_STEPPED",
            ["4"] = "QXFGEN_VAL_BURST",
        },
    },
    ["00118D48"] = { -- 1150280
        shortName = "Start Trigger Type",
        enums = {
            ["101"] = "QXFGEN_VAL_TRIGGER_NONE",
            ["102"] = "QXFGEN_VAL_DIGITAL_EDGE",
            ["104"] = "QXFGEN_VAL_SOFTWARE_EDGE",
            ["106"] = "QXFGEN_VAL_P2P_ENDPOINT_FULLNESS",
        },
    },
    ["00118D4B"] = { shortName = "Exported Start Trigger Output Terminal" }, -- 1150283
    ["00118D49"] = { shortName = "Start Trigger Digital Edge - Source" }, -- 1150281
    ["00118D4A"] = { -- 1150282
        shortName = "Start Trigger Digital Edge - Edge",
        enums = {
            ["101"] = "QXFGEN_VAL_RISING_EDGE",
            ["102"] = "QXFGEN_VAL_FALLING_EDGE",
        },
    },
    ["00118DCA"] = { shortName = "P2P Endpoint Fullness Start Trigger Level" }, -- 1150410
    ["00118D52"] = { -- 1150290
        shortName = "Script Trigger Type",
        enums = {
            ["101"] = "QXFGEN_VAL_TRIGGER_NONE",
            ["102"] = "QXFGEN_VAL_DIGITAL_EDGE",
            ["103"] = "QXFGEN_VAL_DIGITAL_LEVEL",
            ["104"] = "QXFGEN_VAL_SOFTWARE_EDGE",
        },
    },
    ["00118D57"] = { shortName = "Exported Script Trigger Output Terminal" }, -- 1150295
    ["00118D53"] = { shortName = "Script Trigger Digital Edge - Source" }, -- 1150291
    ["00118D54"] = { -- 1150292
        shortName = "Script Trigger Digital Edge - Edge",
        enums = {
            ["101"] = "QXFGEN_VAL_RISING_EDGE",
            ["102"] = "QXFGEN_VAL_FALLING_EDGE",
        },
    },
    ["00118D55"] = { shortName = "Script Trigger Digital Level - Source" }, -- 1150293
    ["00118D56"] = { -- 1150294
        shortName = "Script Trigger Digital Level - Active Level",
        enums = {
            ["101"] = "QXFGEN_VAL_HIGH_LEVEL",
            ["102"] = "QXFGEN_VAL_LOW_LEVEL",
        },
    },
    ["00118D07"] = { -- 1150215
        shortName = "Bus Type",
        enums = {
            ["0"] = "QXFGEN_VAL_BUS_INVALID",
            ["1"] = "QXFGEN_VAL_BUS_AT",
            ["2"] = "QXFGEN_VAL_BUS_PCI",
            ["3"] = "QXFGEN_VAL_BUS_PXI",
            ["4"] = "QXFGEN_VAL_BUS_VXI",
            ["5"] = "QXFGEN_VAL_BUS_PCMCIA",
            ["6"] = "QXFGEN_VAL_BUS_ZEDO",
        },
    },
    ["00118D22"] = { shortName = "Memory Size" }, -- 1150242
    ["00118D23"] = { shortName = "Serial Number" }, -- 1150243
    ["00118D3F"] = { shortName = "Markers Count" }, -- 1150271
    ["00118D41"] = { shortName = "Data Markers Count" }, -- 1150273
    ["00118D40"] = { shortName = "Script Triggers Count" }, -- 1150272
    ["00118DCC"] = { shortName = "FPGA Bitfile Path" }, -- 1150412
    ["00118D13"] = { -- 1150227
        shortName = "Cal ADC Input",
        enums = {
            ["0"] = "QXFGEN_VAL_ANALOG_OUTPUT",
            ["1"] = "QXFGEN_VAL_INTERNAL_VOLTAGE_REFERENCE",
            ["2"] = "QXFGEN_VAL_GROUND",
            ["3"] = "QXFGEN_VAL_ANALOG_OUTPUT_DIFFERENTIAL",
            ["4"] = "QXFGEN_VAL_ANALOG_OUTPUT_PLUS",
            ["5"] = "QXFGEN_VAL_ANALOG_OUTPUT_MINUS",
            ["6"] = "QXFGEN_VAL_ANALOG_OUTPUT_IDLE",
        },
    },
    ["00118D0F"] = { shortName = "Gain DAC Value" }, -- 1150223
    ["00118D10"] = { shortName = "Offset DAC Value" }, -- 1150224
    ["00118D11"] = { shortName = "Oscillator Freq DAC Value" }, -- 1150225
    ["00118D14"] = { shortName = "Pre-Amplifier Attenuation" }, -- 1150228
    ["00118D15"] = { shortName = "Post-Amplifier Attenuation" }, -- 1150229
    ["00100592"] = { shortName = "Range Check" }, -- 1050002
    ["00100593"] = { shortName = "Query Instrument Status" }, -- 1050003
    ["00100594"] = { shortName = "Cache" }, -- 1050004
    ["00100595"] = { shortName = "Simulate" }, -- 1050005
    ["00100596"] = { shortName = "Record Value Coercions" }, -- 1050006
    ["001005A5"] = { shortName = "Interchange Check" }, -- 1050021
    ["00100792"] = { shortName = "Description" }, -- 1050514
    ["001006BE"] = { shortName = "Driver Prefix" }, -- 1050302
    ["00100791"] = { shortName = "Driver Vendor" }, -- 1050513
    ["001007B7"] = { shortName = "Revision" }, -- 1050551
    ["00100793"] = { shortName = "Class Specification Major Version" }, -- 1050515
    ["00100794"] = { shortName = "Class Specification Minor Version" }, -- 1050516
    ["001006D7"] = { shortName = "Supported Instrument Models" }, -- 1050327
    ["00100721"] = { shortName = "Class Group Capabilities" }, -- 1050401
    ["0010065B"] = { shortName = "Channel Count" }, -- 1050203
    ["0010078F"] = { shortName = "Manufacturer" }, -- 1050511
    ["00100790"] = { shortName = "Model" }, -- 1050512
    ["0010078E"] = { shortName = "Firmware Revision" }, -- 1050510
    ["00118DB6"] = { shortName = "Module Revision" }, -- 1150390
    ["001006C1"] = { shortName = "Logical Name" }, -- 1050305
    ["001006C0"] = { shortName = "Resource Descriptor" }, -- 1050304
    ["00118C98"] = { shortName = "Filter Correction Frequency" }, -- 1150104
    ["001313FE"] = { -- 1250302
        shortName = "Trigger Source",
        enums = {
            ["0"] = "QXFGEN_VAL_IMMEDIATE",
            ["1"] = "QXFGEN_VAL_EXTERNAL",
            ["1011"] = "QXFGEN_VAL_PFI_0",
            ["1012"] = "QXFGEN_VAL_PFI_1",
            ["1013"] = "QXFGEN_VAL_PFI_2",
            ["1014"] = "QXFGEN_VAL_PFI_3",
            ["1015"] = "QXFGEN_VAL_PFI_4",
            ["1016"] = "QXFGEN_VAL_PFI_5",
            ["2"] = "QXFGEN_VAL_SOFTWARE_TRIG",
            ["141"] = "QXFGEN_VAL_SYNB_0",
            ["142"] = "QXFGEN_VAL_SYNB_1",
            ["143"] = "QXFGEN_VAL_SYNB_2",
            ["144"] = "QXFGEN_VAL_SYNB_3",
            ["145"] = "QXFGEN_VAL_SYNB_4",
            ["146"] = "QXFGEN_VAL_SYNB_5",
            ["147"] = "QXFGEN_VAL_SYNB_6",
            ["1010"] = "QXFGEN_VAL_SYNB_7",
            ["131"] = "QXFGEN_VAL_PXI_STAR",
            ["111"] = "QXFGEN_VAL_TTL0",
            ["112"] = "QXFGEN_VAL_TTL1",
            ["113"] = "QXFGEN_VAL_TTL2",
            ["114"] = "QXFGEN_VAL_TTL3",
            ["115"] = "QXFGEN_VAL_TTL4",
            ["116"] = "QXFGEN_VAL_TTL5",
            ["117"] = "QXFGEN_VAL_TTL6",
            ["1018"] = "QXFGEN_VAL_OTHER_TERMINAL",
        },
    },
    ["00118C9F"] = { -- 1150111
        shortName = "Synchronization Source",
        enums = {
            ["1000"] = "QXFGEN_VAL_NONE",
            ["141"] = "QXFGEN_VAL_SYNB_0",
            ["142"] = "QXFGEN_VAL_SYNB_1",
            ["143"] = "QXFGEN_VAL_SYNB_2",
            ["144"] = "QXFGEN_VAL_SYNB_3",
            ["145"] = "QXFGEN_VAL_SYNB_4",
            ["146"] = "QXFGEN_VAL_SYNB_5",
            ["147"] = "QXFGEN_VAL_SYNB_6",
            ["111"] = "QXFGEN_VAL_TTL0",
            ["112"] = "QXFGEN_VAL_TTL1",
            ["113"] = "QXFGEN_VAL_TTL2",
            ["114"] = "QXFGEN_VAL_TTL3",
            ["115"] = "QXFGEN_VAL_TTL4",
            ["116"] = "QXFGEN_VAL_TTL5",
            ["117"] = "QXFGEN_VAL_TTL6",
        },
    },
    ["00118D08"] = { -- 1150216
        shortName = "Video Waveform Type",
        enums = {
            ["0"] = "QXFGEN_VAL_PAL_B",
            ["1"] = "QXFGEN_VAL_PAL_D",
            ["2"] = "QXFGEN_VAL_PAL_G",
            ["3"] = "QXFGEN_VAL_PAL_H",
            ["4"] = "QXFGEN_VAL_PAL_I",
            ["5"] = "QXFGEN_VAL_PAL_M",
            ["6"] = "QXFGEN_VAL_PAL_N",
            ["7"] = "QXFGEN_VAL_NTSC_M",
        },
    },
    ["00100787"] = { shortName = "Major Version" }, -- 1050503
    ["00100788"] = { shortName = "Minor Version" }, -- 1050504
    ["001005F7"] = { shortName = "Error Elaboration" }, -- 1050103
    ["001005F5"] = { shortName = "Primary Error" }, -- 1050101
    ["001005F6"] = { shortName = "Secondary Error" }, -- 1050102
    ["001312D5"] = { -- 1250005
        shortName = "Operation Mode",
        enums = {
            ["0"] = "QXFGEN_VAL_OPERATE_CONTINUOUS",
        },
    },
    ["001312D2"] = { -- 1250002
        shortName = "Ref Clock Source",
        enums = {
            ["0"] = "QXFGEN_VAL_REF_CLOCK_INTERNAL",
            ["1"] = "QXFGEN_VAL_EXTERNAL",
            ["101"] = "QXFGEN_VAL_REF_CLOCK_RTSI_CLOCK",
            ["118"] = "QXFGEN_VAL_TTL7",
            ["141"] = "QXFGEN_VAL_SYNB_0",
            ["142"] = "QXFGEN_VAL_SYNB_1",
            ["143"] = "QXFGEN_VAL_SYNB_2",
            ["144"] = "QXFGEN_VAL_SYNB_3",
            ["145"] = "QXFGEN_VAL_SYNB_4",
            ["146"] = "QXFGEN_VAL_SYNB_5",
            ["147"] = "QXFGEN_VAL_SYNB_6",
            ["1010"] = "QXFGEN_VAL_SYNB_7",
            ["1019"] = "QXFGEN_VAL_ONBOARD_REF_CLOCK",
            ["1200"] = "QXFGEN_VAL_REF_IN",
            ["1201"] = "QXFGEN_VAL_PXI_CLOCK",
            ["1202"] = "QXFGEN_VAL_CLK_IN",
            ["1203"] = "QXFGEN_VAL_DDC_CLK_IN",
        },
    },
    ["00118C9A"] = { -- 1150106
        shortName = "Update Clock Source",
        enums = {
            ["0"] = "QXFGEN_VAL_INTERNAL",
            ["1"] = "QXFGEN_VAL_EXTERNAL",
            ["1202"] = "QXFGEN_VAL_CLK_IN",
            ["1203"] = "QXFGEN_VAL_DDC_CLK_IN",
            ["131"] = "QXFGEN_VAL_PXI_STAR",
            ["141"] = "QXFGEN_VAL_SYNB_0",
            ["142"] = "QXFGEN_VAL_SYNB_1",
            ["143"] = "QXFGEN_VAL_SYNB_2",
            ["144"] = "QXFGEN_VAL_SYNB_3",
            ["145"] = "QXFGEN_VAL_SYNB_4",
            ["146"] = "QXFGEN_VAL_SYNB_5",
            ["147"] = "QXFGEN_VAL_SYNB_6",
            ["1010"] = "QXFGEN_VAL_SYNB_7",
            ["1018"] = "QXFGEN_VAL_OTHER_TERMINAL",
        },
    },
    ["00118C9D"] = { shortName = "Actual Arb Sample Rate" }, -- 1150109
    ["00118D0D"] = { shortName = "Samplex Task" }, -- 1150221
    ["001312EF"] = { -- 1250031
        shortName = "IVI Terminal Configuration",
        enums = {
            ["0"] = "QXFGEN_VAL_TERMINAL_SINGLE_ENDED",
            ["1"] = "QXFGEN_VAL_TERMINAL_DIFFERENTIAL",
        },
    },
    ["001313C1"] = { shortName = "Binary Alignment" }, -- 1250241
    ["001313C2"] = { shortName = "Sample Bit Resolution" }, -- 1250242
    ["001313E9"] = { shortName = "Max Sequence Depth" }, -- 1250281
    ["00131592"] = { shortName = "Sparse Marker Waveform Handle" }, -- 1250706
    ["0013158E"] = { shortName = "Sparse Marker Count" }, -- 1250702
    ["00131590"] = { shortName = "Sparse Marker Destination" }, -- 1250704
    ["0013158D"] = { shortName = "Sparse Marker Amplitude" }, -- 1250701
    ["0013158F"] = { shortName = "Sparse Marker Delay" }, -- 1250703
    ["00131591"] = { -- 1250705
        shortName = "Sparse Marker Polarity",
        enums = {
            ["0"] = "QXFGEN_VAL_MARKER_POLARITY_ACTIVE_HIGH",
            ["1"] = "QXFGEN_VAL_MARKER_POLARITY_ACTIVE_LOW",
        },
    },
    ["0013142E"] = { shortName = "Burst Count" }, -- 1250350
    ["00131412"] = { shortName = "IVI Start Trigger Source" }, -- 1250322
    ["00131411"] = { -- 1250321
        shortName = "IVI Start Trigger Slope",
        enums = {
            ["0"] = "QXFGEN_VAL_TRIGGER_POSITIVE",
            ["1"] = "QXFGEN_VAL_TRIGGER_NEGATIVE",
        },
    },
    ["00131413"] = { shortName = "IVI Start Trigger Threshold" }, -- 1250323
    ["00131410"] = { shortName = "IVI Start Trigger Delay" }, -- 1250320
    ["001312E5"] = { -- 1250021
        shortName = "IVI Sample Clock Source",
        enums = {
            ["0"] = "QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_INTERNAL",
            ["1"] = "QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_EXTERNAL",
        },
    },
    ["001312E6"] = { shortName = "IVI Sample Clock Output Enabled" }, -- 1250022
    ["0010C8E3"] = { shortName = "Product Code" }, -- 1100003
    ["00118C31"] = { shortName = "ID Query Response" }, -- 1150001
}

local qxVelmarQXFgenPlugin_attributes_eng = { encoding = "utf-8" }

function qxVelmarQXFgenPlugin_attributes_eng.getAttribute(id)
    return attributes[id]
end

return qxVelmarQXFgenPlugin_attributes_eng
