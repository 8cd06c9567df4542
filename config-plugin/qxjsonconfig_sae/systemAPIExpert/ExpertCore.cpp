/*
 * Runs the expert: service calls come in here, and configuration changes flow through in the
 * background. Most item operations go through lookUp, which refreshes the cache and finds the item
 * that does the work; creating, deleting and translating errors go to the implementation object
 * instead. Plug-and-play signals the synchronized configuration, whose changes the event thread
 * passes to the cache and then to the asynchronous handler. That handler and the background
 * property updates share the task queue, so shutdown must stop the event thread before the queue.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ExpertCore.h"

#include <memory>

#include <boost/bind/bind.hpp>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/sysapicpp/ExpertBoundary.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/ThreadedTaskQueue.h"

namespace qxjsonconfig_sae {
namespace {

constexpr unsigned kTaskQueueWorkers = 3;
constexpr qxerr::ErrorSite kRefreshPendingSite{"sysapicpp/cache/ItemCacheExpert", 126,
                                               qx::identity::kComponentName, nullptr};

}  // namespace

// Members are built in the order of their declaration in the class, not of this list, and several
// take references to earlier ones: the asynchronous handler needs the queue, pnp_ needs its
// callback, and the event handler needs the cache and the asynchronous handler. Keep that order
// when adding a member.
ExpertCore::ExpertCore(sysapicpp::NotificationHandler& handler, const ExpertWiring& wiring)
    : handler_(handler),
      wiring_(wiring),
      taskQueue_(std::make_unique<sysapicpp::ThreadedTaskQueue<kTaskQueueWorkers>>()),
      asyncHandler_(handler_, taskQueue_),
      cache_(wiring_.items),
      poller_(wiring_.configurationDirectory, wiring_.services.configuration),
      pnpCallback_(boost::bind(&qxjsonconfig::SynchronizedConfigurationInterface::signalChange,
                               &wiring_.services.configuration)),
      pnp_({wiring_.interfaceName}, pnpCallback_),
      eventHandler_(wiring_.services.configuration, cache_, asyncHandler_),
      implementation_(cache_, wiring_.services, wiring_.newItems) {
    {
        // The scope ends this status before the event thread starts, so the two starts do not
        // share one.
        qxerr::ThrowingAPALStatus status;
        pnp_.start(status);
    }
    qxerr::ThrowingAPALStatus status;
    // Started last, when everything that run() uses exists. The destructor does not run for a
    // constructor that throws, so no earlier step may leave this thread waiting.
    eventThread_.start(&eventHandler_, status);
}

ExpertCore::~ExpertCore() {
    // Stopping the configuration makes waitForChanges return false, which ends run(); without it
    // the join below would wait forever.
    wiring_.services.configuration.stop();
    eventThread_.join();
    // Comes after the join because the event thread may still hand notifications to the queue. It
    // must be explicit: asyncHandler_ and cache_ are destroyed before taskQueue_, and queued tasks
    // use the handler.
    taskQueue_.shutdown();
}

sysapicpp::ItemHolder ExpertCore::lookUp(const std::string& name) {
    // Creating, deleting, renaming and the event thread only mark changes in the cache; refreshing
    // first lets the search see them.
    cache_.refresh();
    return cache_.getItem(name);
}

void ExpertCore::getItemNames(std::vector<std::string>& names) {
    cache_.refresh();
    cache_.getItemNames(names);
}

void ExpertCore::getItems(sysapicpp::PropertyBagList& bags) {
    cache_.refresh();
    const std::vector<sysapicpp::ItemHolder> items = cache_.snapshotItems();
    // The bags are appended, so whatever the caller's list already holds stays in front.
    bags.reserve(bags.size() + items.size());
    for (const sysapicpp::ItemHolder& holder : items) {
        // A failure to load one item ends the whole call, with the bags of the items before it
        // already in the list.
        holder->get()->load();
        bags.push_back(holder->get()->getProperties());
    }
}

CQXComPtr<IzySysPropertyBag4> ExpertCore::getItem(const std::string& name) {
    const sysapicpp::ItemHolder holder = lookUp(name);
    holder->get()->load();
    return holder->get()->getProperties();
}

// Reloads the item, then sorts out the requested tags whose provider answers 2, which need an
// update first. If tags A, B and C answer 1, 2 and 0, only B is pending. With nothing pending the
// bag is returned at once; otherwise the update is either queued, ending this call with an
// exception, or requested here before the bag is read.
CQXComPtr<IzySysPropertyBag4> ExpertCore::getItemProperties(const std::string& name,
                                                            const sysapicpp::TagList& tags,
                                                            bool refreshInBackground) {
    const sysapicpp::ItemHolder holder = lookUp(name);
    sysapicpp::Item& item = *holder->get();
    item.invalidate();
    item.load();
    sysapicpp::TagList pending;
    for (const std::uint32_t tag : tags)
        if (item.providesProperty(tag) == 2)
            pending.push_back(tag);
    if (!pending.empty()) {
        if (refreshInBackground) {
            // The task gets its own copy of the holder and the full tag list, not just the pending
            // tags. The exception that follows tells the caller that no properties come back from
            // this call.
            taskQueue_.enqueue(sysapicpp::FunctorTask<sysapicpp::AsyncAttributeUpdater>(
                sysapicpp::AsyncAttributeUpdater{&asyncHandler_, holder, tags}));
            throw sysapicpp::RefreshPendingException(kRefreshPendingSite);
        }
        // The handler is notified only if the item reports that the update took effect, and before
        // the bag is returned.
        if (item.requestUpdate(pending))
            asyncHandler_.notify(3, item.getName());
    }
    return item.getProperties();
}

void ExpertCore::renameItem(const std::string& oldName, const std::string& newName, std::int32_t flags,
                            std::string& otherName) {
    // Item::rename overwrites otherName with the displaced item's name or with an empty text, so
    // old contents of the caller's string cannot mark an item by mistake.
    lookUp(oldName)->get()->rename(newName, flags, otherName);
    // Saved: the displaced item need not be cached yet, and is read again at the next refresh.
    if (!otherName.empty())
        cache_.markChanged(otherName);
}

void ExpertCore::checkItemProperties(const std::string& name, const sysapicpp::PropertyBagHandle& bag,
                                     sysapicpp::TagSet& accepted, std::string& text) {
    // Only the tags modified in the bag are checked; other values that it carries are ignored.
    const sysapicpp::TagList tags = sysapicpp::modifiedTagsOf(bag);
    lookUp(name)->get()->checkProperties(bag, tags, accepted, text);
}

void ExpertCore::setItemProperties(const std::string& name, const sysapicpp::PropertyBagHandle& bag,
                                   std::int32_t& report, std::string& text) {
    const sysapicpp::TagList tags = sysapicpp::modifiedTagsOf(bag);
    lookUp(name)->get()->setProperties(bag, tags, report, text);
}

// This and the operations down to firmwareRequest5 only find the item. Item itself checks the mode
// and what the device supports, so an unknown name fails before a device is reached.
void ExpertCore::reset(const std::string& name, std::uint32_t mode, std::int32_t& result, std::string& text) {
    lookUp(name)->get()->reset(mode, result, text);
}

void ExpertCore::selfTest(const std::string& name, std::uint32_t mode, std::string& text) {
    lookUp(name)->get()->selfTest(mode, text);
}

void ExpertCore::selfCalibrate(const std::string& name, std::string& text) {
    lookUp(name)->get()->selfCalibrate(text);
}

std::string ExpertCore::updateFirmware(const std::string& name, bool flag, std::uint32_t value) {
    return lookUp(name)->get()->updateFirmware(flag, value);
}

void ExpertCore::updateFirmwareFromImage(const std::string& name, const std::string& text1, bool flag,
                                         const std::string& text2, CQXComPtr<IzySysFirmwareImage>& image,
                                         bool& result) {
    lookUp(name)->get()->updateFirmwareFromImage(text1, flag, text2, image, result);
}

void ExpertCore::updateFirmwareToVersion(const std::string& name, const std::string& text1, bool flag,
                                         const std::string& version, std::int32_t& result) {
    lookUp(name)->get()->updateFirmwareToVersion(text1, flag, version, result);
}

void ExpertCore::firmwareRequest4(const std::string& name, const std::string& text) {
    lookUp(name)->get()->firmwareRequest4(text);
}

void ExpertCore::firmwareRequest5(const std::string& name, std::int32_t& value1, std::int32_t& value2,
                                  std::string& text) {
    lookUp(name)->get()->firmwareRequest5(value1, value2, text);
}

// The check runs the same path as a real creation but stops before writing. Problems arrive as
// exceptions, and the text parameter is left untouched.
void ExpertCore::checkNewItem(const sysapicpp::PropertyBagHandle& bag, sysapicpp::TagSet& accepted,
                              std::string&) {
    implementation_.createNewItem(bag, accepted, true);
}

CQXComPtr<IzySysPropertyBag4> ExpertCore::createItem(const sysapicpp::PropertyBagHandle& bag, std::string&) {
    sysapicpp::TagSet accepted;
    const std::string name = implementation_.createNewItem(bag, accepted, false);
    // Saved: the answer is the new item alone, whatever other work the cache has pending.
    const sysapicpp::ItemHolder holder = cache_.getOrCreateItem(name);
    holder->get()->load();
    return holder->get()->getProperties();
}

// Works on the configuration entry directly, without lookUp, so the item need not be in the cache.
void ExpertCore::deleteItem(const std::string& name, std::uint32_t mode, std::int32_t& result,
                            std::string& text) {
    implementation_.deleteItem(name, mode, result, text);
}

HRESULT ExpertCore::translateCurrentException(std::string* text) {
    return implementation_.translateCurrentException(text);
}

}  // namespace qxjsonconfig_sae
