#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "tests/support/PictureBundle.h"
#include "tests/support/UiTest.h"

// A UI test whose bundle holds the account pictures at small, odd sizes, so that halving and
// truncation show in the frames. Half sizes: phone clear 18.5 x 17.5, tablet clear 27.5 x 26.5;
// phone icon 18 x 17, tablet icon 30 x 29.
class WidgetPictures : public testing_support::UiTest {
protected:
    WidgetPictures() {
        const struct {
            const char* path;
            int width;
            int height;
        } pictures[] = {
            {"ZE_userImg.bundle/16.png", 37, 35},
            {"ZE_userImg_iPad.bundle/45.png", 55, 53},
            {"ZE_userImg.bundle/fieldName.png", 37, 35},
            {"ZE_userImg_iPad.bundle/fieldName_iPad.png", 61, 59},
            {"ZE_userImg.bundle/topBg.png", 64, 12},
            {"ZE_userImg.bundle/topbg1.png", 96, 10},
            {"ZE_userImg_iPad.bundle/topBg_iPad.png", 150, 20},
            {"ZE_userImg.bundle/logo.png", 40, 40},
            {"ZE_userImg_iPad.bundle/logo_iPad.png", 70, 70},
            {"ZE_userImg.bundle/goback.png", 52, 46},
            {"ZE_userImg_iPad.bundle/goback_iPad.png", 106, 78},
            {"ZE_userImg.bundle/tip.png", 62, 12},
            {"ZE_userImg_iPad.bundle/tipiPad.png", 61, 17},
            {"ZE_userImg.bundle/notTip.png", 33, 33},
            {"ZE_userImg_iPad.bundle/notTip_iPad.png", 53, 53},
            {"ZE_userImg.bundle/listCellBg.png", 52, 9},
            {"ZE_userImg_iPad.bundle/listCellBg_iPad.png", 118, 15},
        };
        for (const auto& picture : pictures) bundle_.write(picture.path, picture.width, picture.height);
    }

    static void useDevice(ui::UserInterfaceIdiom idiom, ui::InterfaceOrientation orientation) {
        ui::Device::current().setUserInterfaceIdiom(idiom);
        ui::Application::shared().setStatusBarOrientation(orientation);
    }

private:
    testing_support::PictureBundle bundle_;
};
