/*
 * Holds the schema texts as raw strings, one for the header and one for each of the two entities.
 * They test only which members are present and of what JSON type; version order and board models
 * are left to the header checks, which work on the parsed document. Including the header gives
 * these const arrays external linkage, which other files need to link to them.
 */
#include "impexp/importexport/DocumentFormat.h"

namespace impexp::document {

// Draft-04 keywords "type", "properties", "items" and "required" only; members not named are accepted.
const char kHeaderSchema[] = R"({
   "type": "object",
   "properties": {
      "formatVersion": {"type": "integer"},
      "oldestCompatibleFormatVersion": {"type": "integer"},
      "timeStamp": {"type": "string"},
      "session": {
         "type": "object",
         "properties": {
            "resourceName": {"type": "string"},
            "channels": {"type": "string"},
            "optionString": {"type": "string"}
         },
         "required": ["channels", "optionString"]
      },
      "generatedBy": {
         "type": "object",
         "properties": {
            "name": {"type": "string"},
            "version": {"type": "string"}
         },
         "required": ["name", "version"]
      },
      "devices": {
         "type": "array",
         "items": {
            "type": "object",
            "properties": {
               "alias": {"type": "string"},
               "modelNumber": {"type": "integer"}
            },
            "required": ["modelNumber"]
         }
      }
   },
   "required": ["formatVersion", "oldestCompatibleFormatVersion", "timeStamp", "session", "generatedBy", "devices"]
})";

// The empty schema for "value" accepts JSON of any type, because text and numbers both occur
// there; the member must still be present. An empty channel passes too, as an attribute without a
// repeated capability has one.
const char kAttributesEntitySchema[] = R"({
   "type": "array",
   "items": {
      "type": "object",
      "properties": {
         "id": {"type": "integer"},
         "channel": {"type": "string"},
         "value": {}
      },
      "required": ["id", "channel", "value"]
   }
})";

// "sparseMarker" may be missing, but once present it must have all three of its members; an empty
// "indexes" array passes.
const char kArbitraryWaveformsEntitySchema[] = R"({
   "type": "array",
   "items": {
      "type": "object",
      "properties": {
         "handle": {"type": "integer"},
         "channel": {"type": "string"},
         "fileName": {"type": "string"},
         "byteOrder": {"type": "integer"},
         "fileType": {"type": "integer"},
         "sparseMarker": {
            "type": "object",
            "properties": {
               "name": {"type": "string"},
               "indexes": {"type": "array", "items": {"type": "integer"}},
               "destination": {"type": "string"}
            },
            "required": ["name", "indexes", "destination"]
         }
      },
      "required": ["handle", "channel", "fileName", "byteOrder", "fileType"]
   }
})";

}  // namespace impexp::document
