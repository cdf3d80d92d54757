/*
 * Runs every linked test, once the app's types are registered.
 */
#include <gmock/gmock.h>

#include "app/AppTypes.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    nf::RegisterAppTypes();
    return RUN_ALL_TESTS();
}
