#include "tests/support/libraries/LibraryObjects.h"

#include "libs/ZEpay/ZE_PaySDK.h"
#include "libs/ZEuser/ServiceUserRequest.h"
#include "libs/ZEuser/UserInfo.h"
#include "libs/ZEuser/ZeUserSDK.h"
#include "libs/ZEuser/xDatabase/HistoryManage.h"

namespace testing_support {

void resetLibraryObjects() {
    // The account facade holds the store and the transport: it goes first.
    ZeUserSDK::resetInstance();
    ZE_PaySDK::resetInstance();
    ServiceUserRequest::resetInstanceUser();
    HistoryManage::resetInstance();
    UserInfo::setUserInfoMap(nullptr);
}

}  // namespace testing_support
