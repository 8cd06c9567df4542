-- Language names and the shape of the term tables.
local qxzyl_utilities = {}

local longNames = {
    eng = "English", jpn = "Japanese", chs = "ChineseS", fra = "French", deu = "German", kor = "Korean",
    zzz = "Zzzzzzz", -- a language used only for testing
}

local shortNames = {
    English = "eng", Japanese = "jpn", ChineseS = "chs", French = "fra", German = "deu", Korean = "kor",
}

function qxzyl_utilities.convertLangShortToLong(short)
    return longNames[short]
end

function qxzyl_utilities.convertLangLongToShort(long)
    return shortNames[long]
end

-- A table of texts keyed by usage key or term: getString(key) answers the text or nil, and print(write)
-- lists the texts in key order (through print by default).
function qxzyl_utilities.termTable(strings)
    local terms = { encoding = "utf-8" }
    function terms.getString(key)
        return strings[key]
    end
    function terms.print(write)
        write = write or print
        local keys = {}
        for key in pairs(strings) do keys[#keys + 1] = key end
        table.sort(keys)
        for _, key in ipairs(keys) do write(key .. " = " .. strings[key]) end
    end
    return terms
end

return qxzyl_utilities
