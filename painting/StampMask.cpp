#include "painting/StampMask.h"

#include <algorithm>

TStampMask::TStampMask(const TBrushPoints& points) : pointCount_(points.size()) {
    TBrushPoints byRow = points;
    std::sort(byRow.begin(), byRow.end(),
              [](TBrushPoint a, TBrushPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    for (const TBrushPoint p : byRow) {
        if (!runs_.empty() && runs_.back().Y == p.Y &&
            runs_.back().X + runs_.back().Length == p.X) {
            ++runs_.back().Length;
        } else {
            runs_.push_back({p.Y, p.X, 1});
        }
        bounds_ = bounds_.United({p.X, p.Y, p.X + 1, p.Y + 1});
    }
}
