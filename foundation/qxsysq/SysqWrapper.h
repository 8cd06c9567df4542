/*
 * Declares an abstract set of directory getters and the Linux class that implements them. Code
 * written against the base class can be given another implementation, such as one with fixed
 * paths. The getters are const and take no arguments, and they return strings by value, so a
 * caller may keep a result after the object is gone.
 */
#pragma once

#include <string>

namespace qxsysq {

// The installation directories as an object, for code that takes them through an interface. Each getter
// throws qxerr::Exception when the install-directory table could not be built. Any thread may call.
class SysqWrapper {
public:
    // Virtual so that an implementation can be deleted through a pointer to the base class.
    virtual ~SysqWrapper() = default;
    // Pure like those that follow, so a getter added to this interface must also be implemented by
    // each derived class before that can be instantiated.
    virtual std::string getPrefixDir() const = 0;
    virtual std::string getExecPrefixDir() const = 0;
    virtual std::string getBinDir() const = 0;
    virtual std::string getSbinDir() const = 0;
    virtual std::string getLibDir() const = 0;
    virtual std::string getLib32Dir() const = 0;
    virtual std::string getLib64Dir() const = 0;
    virtual std::string getNativeLibDir() const = 0;
    virtual std::string getMultiarchLibDir() const = 0;
    virtual std::string getLibexecDir() const = 0;
    virtual std::string getSharedStateDir() const = 0;
    virtual std::string getDataRootDir() const = 0;
    virtual std::string getDataDir() const = 0;
    virtual std::string getSysconfDir() const = 0;
    virtual std::string getLocalStateDir() const = 0;
    virtual std::string getRunStateDir() const = 0;
    virtual std::string getIncludeDir() const = 0;
    virtual std::string getDocDir() const = 0;
    virtual std::string getInitdDir() const = 0;
};

// The Linux implementation: the install-directory table of this library.
class SysqWrapper_Linux : public SysqWrapper {
public:
    // With override, a getter whose name or signature drifts from the base class fails to compile
    // instead of becoming a separate function.
    std::string getPrefixDir() const override;
    std::string getExecPrefixDir() const override;
    std::string getBinDir() const override;
    std::string getSbinDir() const override;
    std::string getLibDir() const override;
    std::string getLib32Dir() const override;
    std::string getLib64Dir() const override;
    std::string getNativeLibDir() const override;
    std::string getMultiarchLibDir() const override;
    std::string getLibexecDir() const override;
    std::string getSharedStateDir() const override;
    std::string getDataRootDir() const override;
    std::string getDataDir() const override;
    std::string getSysconfDir() const override;
    std::string getLocalStateDir() const override;
    std::string getRunStateDir() const override;
    std::string getIncludeDir() const override;
    std::string getDocDir() const override;
    std::string getInitdDir() const override;
};

}  // namespace qxsysq
