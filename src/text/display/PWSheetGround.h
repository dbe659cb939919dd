#pragma once

#include "core/color/PWColor.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string>
#include <vector>

/// What a view in page view shows beside the sheets of the pages in it, in its pixels: the ground, the strips of a
/// page's colour and the sheets' frames. Those depend only on what is kept here, so while it stays the same, the
/// view's pixels outside the sheets' columns stay as they are, whatever the lines on the sheets do.
struct PWSheetGround {
    struct Page {
        int number = 0;
        PWRect sheet;
        PWColor strips;
        /// The last page fills the ground below it to the view's bottom.
        bool isLast = false;

        bool operator==(const Page&) const = default;
    };

    /// The view's own bounds, in the text's view.
    PWRect view;
    /// Every page whose sheet or surroundings reach into the view, in order.
    std::vector<Page> pages;
    PWColor ground;
    PWColor frame;
    PWColor paper;
    /// The columns of the view, from the left edge of the sheets to the right edge of them and of all that their
    /// lines draw beyond it. They are not part of the ground: beside them lies only what the rest describes.
    int left = 0;
    int right = 0;

    [[nodiscard]] bool SameGround(const PWSheetGround& other) const {
        return view == other.view && pages == other.pages && ground == other.ground && frame == other.frame &&
               paper == other.paper;
    }
};

/// What the sheets of the pages in view show outside their lines, at each end of a page: where its text begins or
/// ends, its header's or footer's values, the marks of a speech or a scene that runs over the break, and what else the
/// text draws in that margin. While a page's end is the same before and after an edit, and the lines beside it are,
/// the pixels of that margin stay as they are.
struct PWPageDressing {
    struct End {
        /// Where the page's text begins, at its top, or ends, at its bottom.
        int offset = 0;
        /// The words drawn there: the fields' values, then the marks.
        std::vector<std::string> words;
        /// The edge of the page's first or last line that the marks stand by, when there are marks.
        int edge = 0;
        /// At the top of a page that starts a locked stretch: its padlock.
        bool locked = false;
        /// Whether the window that the text is on last showed other values of the fields there than these, as it does
        /// of a date once the day has turned, whatever another window of the text has shown since: an edit that
        /// leaves the words as they are still paints them.
        bool outdated = false;

        bool operator==(const End&) const = default;
    };
    struct Page {
        int number = 0;
        End top;
        End bottom;
    };

    /// Those of the sheet's ground, in the same order.
    std::vector<Page> pages;
    /// Of the header and footer themselves.
    int changeCount = 0;
};
