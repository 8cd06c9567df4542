-- The driver's message translator: the fixed description of an error code from the error-explanation
-- files, and display items built from a status detail's elaboration: the "dynamic" items a user reads, the
-- "detail" items a fault's report carries, and the "debug" items.
local cjson = require "cjson"
local utils = require "qxxlatorluautils"
local languages = require "qxzyl_utilities"

local zylator = {}

zylator.ThreeLetterLngStrings = { "eng", "fra", "deu", "jpn", "kor", "chs" }
-- Application development environments, by environment index + 1.
zylator.Ades = { "none", "gq", "tbx", "wkbench" }

local kUnknownLanguage = "zzz"
local kFormatNotSupported = -52029
local kNotFound = "Error description not found"

-- Usage keys whose value is an attribute identifier, shown by the attribute's name.
local kAttributeKeys = {
    kUsageTypeAttributeId = true, kUsageTypeAttributeIdentifier = true, kUsageTypeAffectedAttribute = true,
    kUsageTypeConflictingAttr = true, kUsageTypeConflictingProperty = true, kUsageTypeUnspecifiedProperty = true,
}

-- Usage keys whose value is an errno, shown with the system's text beside the number.
local kErrnoKeys = { kSidlUsageTypeErrno = true }

local function settings()
    return qxxlatorlua_settings or {}
end

-- Without a search path (the driver's settings give none), require finds only a module loaded or
-- preloaded; one it cannot find raises an error, which costs more than the rest of a description.
local function findable(name)
    return package.loaded[name] ~= nil or package.preload[name] ~= nil or package.path ~= ""
end

local function protectedRequire(name)
    if not findable(name) then return nil end
    local ok, module = pcall(require, name)
    if ok and type(module) == "table" then return module end
    return nil
end

local function languageCode(lang)
    return zylator.ThreeLetterLngStrings[lang + 1] or kUnknownLanguage
end

local function expand(path)
    return utils.expandPath(qxxlatorlua_name, path)
end

-- The first lookup that finds a text; a lookup that fails counts as finding nothing.
local function firstFound(lookups)
    for _, lookup in ipairs(lookups) do
        local ok, text = pcall(lookup)
        if ok and type(text) == "string" and text ~= "" then return text end
    end
    return nil
end

local function fromErrorModules(code, lll)
    local names = { "errors_" .. lll }
    if lll ~= "eng" then names[#names + 1] = "errors_eng" end
    for _, name in ipairs(names) do
        local module = protectedRequire(name)
        if module and module.encoding == "utf-8" and module.getString then
            local ok, text = pcall(module.getString, code)
            if ok and type(text) == "string" then return text end
        end
    end
    return nil
end

function zylator.getStaticDesc(code, lang, ade)
    local config = settings()
    local lll = languageCode(lang)
    local languageDirectory = languages.convertLangShortToLong(lll)
    code = qxzyl_unmapErrorCode(code)
    local text = fromErrorModules(code, lll)
    if text then return utils.mbsToUtf8(lang, text) end

    local lookups = {}
    if config.MIErrorsDir and config.driverName then
        local driverDirectory = function(directory)
            return expand(config.MIErrorsDir) .. "/" .. config.driverName .. "/" .. directory
        end
        lookups[#lookups + 1] = function() return utils.findErrorDescriptionFromDir(driverDirectory(languageDirectory), code) end
        if lll ~= "eng" then
            lookups[#lookups + 1] = function() return utils.findErrorDescriptionFromDir(driverDirectory("English"), code) end
        end
    end
    if config.qxSharedErrorsDir then
        lookups[#lookups + 1] = function() return utils.findErrorDescriptionFromErrorsDir(expand(config.qxSharedErrorsDir), code, lang) end
        lookups[#lookups + 1] = function() return utils.findErrorDescriptionFromErrorsDir(expand(config.qxSharedErrorsDir), code, 0) end
    end
    text = firstFound(lookups)
    if text then return utils.mbsToUtf8(lang, text) end
    return kNotFound
end

-- The attribute table in the best language and environment available; the names tried, in order.
local function attributeTableNames(lll, adeName)
    local driver = settings().driverName or ""
    local names = {}
    local function add(name) names[#names + 1] = name end
    if adeName then
        add(driver .. "_attributes_" .. lll .. "_" .. adeName)
        if lll ~= "eng" then add(driver .. "_attributes_eng_" .. adeName) end
    end
    add(driver .. "_attributes_" .. lll)
    if lll ~= "eng" then add(driver .. "_attributes_eng") end
    add("qxzyl_defaultAttrTable")
    return names
end

local function loadAttributeTable(lll, adeName)
    local names = attributeTableNames(lll, adeName)
    for _, name in ipairs(names) do
        local module = protectedRequire(name)
        if module then return module, nil end
    end
    return nil, "Cannot load " .. names[#names] .. "\n"
end

-- Texts of usage keys: the language's table, then English, then the key itself.
local function termLookup(lll)
    local english = protectedRequire("commonTerms_eng")
    local own = protectedRequire("commonTerms_" .. lll) or english
    return function(key)
        local text = own and own.getString(key)
        if text == nil and english then text = english.getString(key) end
        return text or key
    end
end

local function numberText(value)
    if value == math.floor(value) and math.abs(value) < 2 ^ 63 then return string.format("%.0f", value) end
    return tostring(value)
end

local function valueText(value)
    if type(value) == "number" then return numberText(value) end
    return tostring(value)
end

local function attributeKey(id)
    return string.format("%08X", id)
end

local function attributeOf(attributes, id)
    if attributes and type(id) == "number" then return attributes.getAttribute(attributeKey(id)) end
    return nil
end

local function attributeName(attributes, id)
    if type(id) ~= "number" then return valueText(id) end
    local attribute = attributeOf(attributes, id)
    if attribute and attribute.shortName then return attribute.shortName end
    return "0x" .. attributeKey(id)
end

-- Applies show to a scalar value, or to each element of a list.
local function mapValue(value, show)
    if type(value) ~= "table" then return show(value) end
    local texts = {}
    for i, element in ipairs(value) do texts[i] = show(element) end
    return texts
end

local function errnoText(value)
    local text = type(value) == "number" and utils.errnoText(value) or nil
    if text then return numberText(value) .. " (" .. text .. ")" end
    return valueText(value)
end

local function usageValue(entry, attributes)
    local valueType = entry.value_type
    if type(valueType) == "table" and valueType.type == "enum" then
        local attribute = attributeOf(attributes, valueType.id)
        local names = attribute and attribute.enums or {}
        return mapValue(entry.value, function(value) return names[valueText(value)] or valueText(value) end)
    end
    if kAttributeKeys[entry.usage] then
        return mapValue(entry.value, function(value) return attributeName(attributes, value) end)
    end
    if kErrnoKeys[entry.usage] then return mapValue(entry.value, errnoText) end
    return mapValue(entry.value, valueText)
end

local itemBuilders = {
    usage = function(entry, term, attributes)
        return { type = "usage", key = term(entry.usage), value = usageValue(entry, attributes) }
    end,
    elaboration = function(entry, term)
        return { type = "elaboration", value = term(entry.usage) }
    end,
    header = function(entry, term)
        return { type = "header", value = term(entry.usage) }
    end,
    empty = function()
        return { type = "empty" }
    end,
}

local function dynamicItems(detail, term, attributes)
    local items = {}
    local info = detail.translator_info
    local entries = type(info) == "table" and info.ordered_data or {}
    for _, entry in ipairs(entries) do
        local build = type(entry) == "table" and itemBuilders[entry.type]
        if build then items[#items + 1] = build(entry, term, attributes) end
    end
    return items
end

local kSiteMembers = { { "Component", "component" }, { "File", "file" }, { "Line", "line" } }

local function addSiteItems(items, detail)
    for _, member in ipairs(kSiteMembers) do
        local value = detail[member[2]]
        if value ~= nil then items[#items + 1] = { type = "usage", key = member[1], value = valueText(value) } end
    end
end

-- What the raise wrote for whoever reads a report of it: its comments and plain texts, then its site.
local function detailItems(detail)
    local items = {}
    local info = detail.translator_info
    local entries = type(info) == "table" and info.ordered_data or {}
    for _, entry in ipairs(entries) do
        local text = entry
        if type(entry) == "table" then text = entry.type == "comment" and entry.comment or nil end
        if type(text) == "string" and text ~= "" then items[#items + 1] = { type = "comment", value = text } end
    end
    addSiteItems(items, detail)
    return items
end

local function debugItems(detail, internalError)
    local items = {}
    local function add(key, value) items[#items + 1] = { type = "usage", key = key, value = value } end
    addSiteItems(items, detail)
    if internalError then add("internal_error_string", internalError) end
    local rest = {}
    for key, value in pairs(detail) do rest[key] = value end
    rest.translator_info, rest.component, rest.file, rest.line = nil, nil, nil, nil
    add("rest_of_input_json", cjson.encode(rest))
    return items
end

function zylator.getDynamicDesc(errjson, lang, ade, format)
    if format ~= "json1" then return kFormatNotSupported end
    local detail = cjson.decode(errjson)
    if type(detail) ~= "table" then detail = {} end
    local lll = languageCode(lang)
    if lll == kUnknownLanguage then lang = 0 end
    -- An environment without a name of its own reads the tables of no environment.
    local adeName = ade ~= 0 and zylator.Ades[ade + 1] or nil
    local attributes, internalError = loadAttributeTable(lll, adeName)
    local items = dynamicItems(detail, termLookup(lll), attributes)
    return cjson.encode({ dynamic = items, detail = detailItems(detail), debug = debugItems(detail, internalError) })
end

return zylator
