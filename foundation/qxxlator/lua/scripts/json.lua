-- A small JSON decoder for the translator framework's settings.
-- json.decode(text) answers the Lua value of one JSON text: objects become tables with string keys,
-- arrays tables indexed from 1, null becomes json.null. Malformed text raises an error naming the
-- position.

local json = {}

json.null = setmetatable({}, { __tostring = function() return "null" end })

local escapes = { ['"'] = '"', ['\\'] = '\\', ['/'] = '/', b = '\b', f = '\f', n = '\n', r = '\r', t = '\t' }
local literals = { ["true"] = true, ["false"] = false, ["null"] = json.null }

local function fail(text, position, what)
    error(string.format("json.decode: %s at position %d of %q", what, position, text), 0)
end

local function skipSpace(text, position)
    return string.find(text, "[^ \t\r\n]", position) or #text + 1
end

local function utf8Of(codePoint)
    if codePoint < 0x80 then
        return string.char(codePoint)
    elseif codePoint < 0x800 then
        return string.char(0xC0 + math.floor(codePoint / 0x40), 0x80 + codePoint % 0x40)
    elseif codePoint < 0x10000 then
        return string.char(0xE0 + math.floor(codePoint / 0x1000), 0x80 + math.floor(codePoint / 0x40) % 0x40,
                           0x80 + codePoint % 0x40)
    end
    return string.char(0xF0 + math.floor(codePoint / 0x40000), 0x80 + math.floor(codePoint / 0x1000) % 0x40,
                       0x80 + math.floor(codePoint / 0x40) % 0x40, 0x80 + codePoint % 0x40)
end

local decodeValue

local function decodeString(text, position)
    local parts = {}
    local i = position + 1
    while true do
        local c = string.sub(text, i, i)
        if c == "" then fail(text, position, "unterminated string") end
        if c == '"' then return table.concat(parts), i + 1 end
        if c == "\\" then
            local e = string.sub(text, i + 1, i + 1)
            if e == "u" then
                local hex = string.match(text, "^%x%x%x%x", i + 2)
                if not hex then fail(text, i, "bad unicode escape") end
                local codePoint = tonumber(hex, 16)
                i = i + 6
                local low = string.match(text, "^\\u(%x%x%x%x)", i)
                if codePoint >= 0xD800 and codePoint < 0xDC00 and low then
                    codePoint = 0x10000 + (codePoint - 0xD800) * 0x400 + (tonumber(low, 16) - 0xDC00)
                    i = i + 6
                end
                parts[#parts + 1] = utf8Of(codePoint)
            elseif escapes[e] then
                parts[#parts + 1] = escapes[e]
                i = i + 2
            else
                fail(text, i, "bad escape")
            end
        else
            local run = string.match(text, '^[^"\\]+', i)
            parts[#parts + 1] = run
            i = i + #run
        end
    end
end

local function decodeNumber(text, position)
    local number = string.match(text, "^-?%d+%.?%d*[eE]?[-+]?%d*", position)
    local value = number and tonumber(number)
    if not value then fail(text, position, "bad number") end
    return value, position + #number
end

local function decodeContainer(text, position, close, decodeEntry)
    local result = {}
    position = skipSpace(text, position + 1)
    if string.sub(text, position, position) == close then return result, position + 1 end
    while true do
        position = decodeEntry(result, skipSpace(text, position))
        position = skipSpace(text, position)
        local c = string.sub(text, position, position)
        if c == close then return result, position + 1 end
        if c ~= "," then fail(text, position, "',' or '" .. close .. "' expected") end
        position = position + 1
    end
end

local function decodeArray(text, position)
    return decodeContainer(text, position, "]", function(result, at)
        local value
        value, at = decodeValue(text, at)
        result[#result + 1] = value
        return at
    end)
end

local function decodeObject(text, position)
    return decodeContainer(text, position, "}", function(result, at)
        if string.sub(text, at, at) ~= '"' then fail(text, at, "member name expected") end
        local name, value
        name, at = decodeString(text, at)
        at = skipSpace(text, at)
        if string.sub(text, at, at) ~= ":" then fail(text, at, "':' expected") end
        value, at = decodeValue(text, skipSpace(text, at + 1))
        result[name] = value
        return at
    end)
end

function decodeValue(text, position)
    local c = string.sub(text, position, position)
    if c == "{" then return decodeObject(text, position) end
    if c == "[" then return decodeArray(text, position) end
    if c == '"' then return decodeString(text, position) end
    if string.match(c, "[-%d]") then return decodeNumber(text, position) end
    local word = string.match(text, "^%a+", position)
    if word and literals[word] ~= nil then return literals[word], position + #word end
    fail(text, position, "value expected")
end

function json.decode(text)
    if type(text) ~= "string" then error("json.decode: text expected, got " .. type(text), 2) end
    local value, position = decodeValue(text, skipSpace(text, 1))
    position = skipSpace(text, position)
    if position <= #text then fail(text, position, "end of text expected") end
    return value
end

return json
