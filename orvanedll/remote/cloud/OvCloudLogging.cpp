#include "remote/cloud/OvCloudLogging.h"

Q_LOGGING_CATEGORY(lcCloud, "orvane.remote.cloud")
