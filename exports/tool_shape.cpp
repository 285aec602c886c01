// Entries of the class ToolShape: constructor, field properties, tip geometry and outlines.
#include "exports/entry.hpp"
#include "geometry/tool_shape.hpp"

using zel::geometry::ToolShape;

namespace {
zel::core::Variant rowOf(const zel::core::Array1D<double>& p) {
    zel::core::VariantArray out(1, 1, p.lower(), p.upper());
    for (int32_t i = p.lower(); i <= p.upper(); ++i) out(1, i) = p(i);
    return out;
}
}  // namespace

ZEL_CONSTRUCTOR(ToolShape)

#define ZEL_TOOL_SHAPE_NUMBER_FIELD(field)                               \
    ZEL_MEMBER_NUMBER(ToolShape, get_##field, "") { return self.field; } \
    ZEL_SETTER(ToolShape, field) { self.field = a.num(0); }

ZEL_TOOL_SHAPE_NUMBER_FIELD(flankAngle)
ZEL_TOOL_SHAPE_NUMBER_FIELD(tipRadius)
ZEL_TOOL_SHAPE_NUMBER_FIELD(diskBackHeight)
ZEL_TOOL_SHAPE_NUMBER_FIELD(bodyDiameter)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backLeftX1)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backRightX1)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backLeftX2)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backRightX2)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backLeftX3)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backRightX3)
ZEL_TOOL_SHAPE_NUMBER_FIELD(usableLength)
ZEL_TOOL_SHAPE_NUMBER_FIELD(taperEndHeight)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backHeight1)
ZEL_TOOL_SHAPE_NUMBER_FIELD(backHeight2)

ZEL_MEMBER_VALUE(ToolShape, get_kind, "") { return self.kind; }
// kind is the only text field. It is assigned from a.text(0) and returned through ZEL_MEMBER_VALUE
// rather than as a number.
ZEL_SETTER(ToolShape, kind) { self.kind = a.text(0); }

// Unlike the fields above, which are read and assigned directly, virtualTipWidth goes through the
// class's own getter and setter methods.
ZEL_MEMBER_NUMBER(ToolShape, get_virtualTipWidth, "") { return self.virtualTipWidth(); }
ZEL_SETTER(ToolShape, virtualTipWidth) { self.setVirtualTipWidth(a.num(0)); }

// These derived values are computed by ToolShape on each call from its current fields. The entries
// keep nothing between calls.
ZEL_MEMBER_NUMBER(ToolShape, flankAngleRad, "") { return self.flankAngleRad(); }
ZEL_MEMBER_NUMBER(ToolShape, tipRoundHeight, "") { return self.tipRoundHeight(); }
ZEL_MEMBER_NUMBER(ToolShape, fullRoundTipWidth, "") { return self.fullRoundTipWidth(); }
ZEL_MEMBER_NUMBER(ToolShape, flatTipWidth, "") { return self.flatTipWidth(); }
ZEL_MEMBER_NUMBER(ToolShape, equivalentTipRadius, "") { return self.equivalentTipRadius(); }
ZEL_MEMBER_NUMBER(ToolShape, halfWidthAtLength, "length") { return self.halfWidthAtLength(a.num(0)); }

// The outline entries read rot with a.int16, while n, tilt and lean are read as numbers. Their
// results pass through unchanged.
ZEL_MEMBER_VALUE(ToolShape, outline, "n") { return self.outline(a.num(0)); }
ZEL_MEMBER_VALUE(ToolShape, radialProjectedOutline, "n, rot, tilt") {
    return self.radialProjectedOutline(a.num(0), a.int16(1), a.num(2));
}
ZEL_MEMBER_VALUE(ToolShape, axialProjectedOutline, "n, rot, tilt") {
    return self.axialProjectedOutline(a.num(0), a.int16(1), a.num(2));
}
ZEL_MEMBER_VALUE(ToolShape, tiltedOutline, "n, rot, tilt, lean") {
    return self.tiltedOutline(a.num(0), a.int16(1), a.num(2), a.num(3));
}
// tiltedTipPoint returns a one-dimensional array, so it goes through rowOf to reach the caller as
// a one-row array.
ZEL_MEMBER_VALUE(ToolShape, tiltedTipPoint, "tilt, lean") { return rowOf(self.tiltedTipPoint(a.num(0), a.num(1))); }
