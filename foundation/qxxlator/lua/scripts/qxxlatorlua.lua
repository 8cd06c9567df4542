-- The translator framework: sets up a translator state from its registration settings and gives the host
-- the globals it calls.
require "stdint"
local utils = require "qxxlatorluautils"

qxxlatorlua_name = nil
qxxlatorlua_xlator = nil
qxxlatorlua_settings = nil

function qxxlatorlua_errHandler(message)
    return tostring(message) .. "\n" .. debug.traceback()
end

-- The module search path from the settings' "qxxlatorlua_path" (';'-separated directories); without it
-- only preloaded modules can be required.
local function searchPathOf(name, directories)
    local templates = {}
    for directory in string.gmatch(directories, "[^;]+") do
        directory = string.gsub(utils.expandPath(name, directory), "\\", "/")
        if string.sub(directory, -1) ~= "/" then directory = directory .. "/" end
        templates[#templates + 1] = directory .. "?.lua"
    end
    return table.concat(templates, ";")
end

-- registrationInfo: the registration's settings as JSON text, or already decoded by the host.
function qxxlatorlua_setupEnv(name, registrationInfo)
    local settings = registrationInfo
    if type(settings) ~= "table" then settings = require("json").decode(registrationInfo) end
    qxxlatorlua_name = name
    if settings.qxxlatorlua_path then
        package.path = searchPathOf(name, settings.qxxlatorlua_path)
    else
        package.path = ""
    end
    package.cpath = ""
    qxxlatorlua_xlator = require(settings.qxxlatorlua_xlator)
    if settings.qxxlatorlua_settings then qxxlatorlua_settings = settings.qxxlatorlua_settings end
end
