/*
 * Keeps the built-in translators in a doubly linked list threaded through the registration objects
 * themselves, so linking needs no allocation. New objects join at the tail, so for a duplicate
 * name the search returns the earliest one still linked.
 */
#include "foundation/qxxlator/Registration.h"

#include <cstring>

namespace qxxlator {
namespace {

// Constant-initialised, so registrations in any unit may link in during static initialisation.
constinit Registration* gFirst = nullptr;
constinit Registration* gLast = nullptr;

}  // namespace

Registration::Registration(const char* name, const char* settings, CreateXlatorFn create)
    : previous(gLast), name(name), settings(settings), create(create) {
    (gLast ? gLast->next : gFirst) = this;
    gLast = this;
}

// Without a neighbour on one side, that end of the list moves instead.
Registration::~Registration() {
    (previous ? previous->next : gFirst) = next;
    (next ? next->previous : gLast) = previous;
}

const Registration* Registration::find(const char* name) {
    for (const Registration* registration = gFirst; registration; registration = registration->next) {
        if (std::strcmp(registration->name, name) == 0)
            return registration;
    }
    return nullptr;
}

}  // namespace qxxlator
