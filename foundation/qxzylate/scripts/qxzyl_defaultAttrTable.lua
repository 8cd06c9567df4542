-- The attribute table of last resort: it knows no attribute.
local qxzyl_defaultAttrTable = { encoding = "utf-8" }

function qxzyl_defaultAttrTable.getAttribute(id)
    return nil
end

return qxzyl_defaultAttrTable
