/*
 * Splits a session's attribute knowledge into narrow interfaces, so that a renderer or parser
 * receives just the part it uses. The parser asks for the type of an entry and later has the
 * importable copier apply the gathered container. The renderer has the exportable copier fill the
 * container before it writes.
 */
#pragma once

#include "impexp/importexport/AttributeFacadeFactoryInterface.h"
#include "impexp/importexport/JSONAttributeContainerInterface.h"

// What the document entities use of a session's exportable attributes.
namespace impexp {

class AttributeTypeGetterInterface {
public:
    virtual ~AttributeTypeGetterInterface() = default;
    // The parser has no importability check of its own, so an implementation must raise for a key
    // the session cannot import.
    virtual ViInt32 getType(const AttributeKey& key) const = 0;
};

class AttributeDefaultValueGetterInterface {
public:
    virtual ~AttributeDefaultValueGetterInterface() = default;
    virtual void getDefaultValue(const AttributeKey& key, ViInt32& value) const = 0;
};

// Session to document.
class ExportableAttributeCopierInterface {
public:
    virtual ~ExportableAttributeCopierInterface() = default;
    virtual void copyExportableAttributes(const AttributeFacadeFactoryInterface& documentFactory,
                                          JSONAttributeContainerInterface& container) const = 0;
};

// Document to session.
class ImportableAttributeCopierInterface {
public:
    virtual ~ImportableAttributeCopierInterface() = default;
    virtual void copyImportableAttributes(const AttributeFacadeFactoryInterface& documentFactory,
                                          JSONAttributeContainerInterface& container) const = 0;
};

}  // namespace impexp
