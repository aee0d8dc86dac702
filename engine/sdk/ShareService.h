#pragma once
// The channel SDK's share plug-in: the game registers one result listener and
// hands a share over as one map of texts (what to share and where); the
// plug-in answers each share once, on the UI thread, through the listener with
// a result code and a message. The process-wide instance is shareService(); a
// headless backend serves until a platform backend is installed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A plug-in may also answer with a code of its own, outside these.
enum class ShareResult : int { Succeeded = 0, Failed = 1, Cancelled = 2, NetworkError = 3 };

using ShareInfo = std::map<std::string, std::string>;
using ShareListener = std::function<void(ShareResult code, const std::string& message)>;

class ShareService {
public:
    virtual ~ShareService() = default;
    // Replaces the listener; an empty one hears nothing.
    virtual void setResultListener(ShareListener listener) = 0;
    virtual void share(const ShareInfo& info) = 0;
};

ShareService& shareService();                                 // headless by default
void setShareService(std::unique_ptr<ShareService> service);  // null restores a fresh headless one

}  // namespace engine
