#pragma once

#include <vector>

#include <boost/serialization/level.hpp>

// Arrays of floating-point values carry no class information in the calibration archives (no preamble
// in the binary form, no class attributes in XML). Every archive of the calibration records must see
// this before it frames such an array, so the archive and the records include it.
BOOST_CLASS_IMPLEMENTATION(std::vector<float>, boost::serialization::object_serializable)
BOOST_CLASS_IMPLEMENTATION(std::vector<double>, boost::serialization::object_serializable)
