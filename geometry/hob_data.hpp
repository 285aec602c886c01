// HobData: the hob's basic rack in its normal section (module, pressure angle, addendum and
// tooth thickness at the datum line, whole depth, tip radius, optional tip chamfer, optional
// protuberance), its derived dimensions and checks, the gear it generates and the point arrays
// of its outline, of the rolling rack and of the generated tooth profile.
//
// The object holds only its thirteen fields; every derived quantity is computed on each call.
// Fields hold angles in degrees; members convert them as (angle * PI) / 180, the multiplication
// first, except the tip arc of rackOutline, which uses the degree factor PI / 180. Heights on
// the hob tooth are measured from the hob tip towards the tooth's root.
//
// Failures are run-time errors (core::RuntimeError): the members do not check their inputs, so
// a division by zero or the root of a negative number ends the calling entry. Two members show
// messages: validate (one box per failed check, never a stop) and rackOutline with its three
// followers (a bad protuberance angle shows its box and stops the whole run).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/array2d.hpp"
#include "core/variant.hpp"
#include "core/words.hpp"

namespace zel::geometry {

class HobData {
public:
    // The flag texts, compared byte for byte.
    static constexpr const char* kYes = core::kYes;
    static constexpr const char* kNo = core::kNo;

    // Mark of a search without solution.
    static constexpr double kNoSolution = 999999.0;
    // Bound on the halvings of the two bisections.
    static constexpr int32_t kMaxHalvings = 200;
    // Last index of the point list of the generated profile.
    static constexpr int32_t kProfilePointCap = 100000;

    // ---- fields, in declaration order (a setter stores the value unchanged) -----------------
    double addendum = 0;            // hk: datum line to hob tip, mm
    double wholeDepth = 0;          // h, mm
    double pressureAngle = 0;       // alpha, degrees
    double chamferAngle = 0;        // alphaC, degrees
    double chamferHeight = 0;       // hc: where the tip chamfer begins, mm from the tip
    double module = 0;              // m, normal module
    double tipRadius = 0;           // r
    double protuberanceAmount = 0;  // pr
    double protuberanceAngle = 0;   // alphaPr, degrees
    double protuberanceHeight = 0;  // hpr: where the protuberance ends, mm from the tip
    std::string protuberanceFlag;   // "あり" / "なし"
    std::string chamferFlag;        // "あり" / "なし"
    double toothThickness = 0;      // s at the datum line

    // ---- derived dimensions --------------------------------------------------------------
    double halfPitch() const;
    double pressureAngleRad() const;
    double chamferAngleRad() const;
    double protuberanceAngleRad() const;
    double referenceAddendum() const;  // ha0, from the reference line to the hob tip
    double tipRoundHeight() const;
    double tipWidth() const;
    double maxTipRadius() const;
    double minProtuberanceHeight() const;
    double rootWidth() const;

    // Normalises the chamfer and protuberance fields of a hob without them, runs every check
    // with its message box and closes with "描画を中止します。" when one failed. True when a
    // check failed.
    bool validate();

    // ---- the generated gear (z teeth, helix angle beta in degrees, profile shift xn) ---------
    double rootDiameter(double z, double beta, double xn) const;
    std::string undercut(double z, double beta, double xn) const;  // "あり" / "なし"
    double formDiameter(double z, double beta, double xn) const;
    double generatedFlankX(double d, double a, double dbase, double dpitch, double droot, double w) const;
    double chamferStartDiameter(double z, double beta, double xn) const;  // or 999999
    double chamferToothThicknessAt(double z, double beta, double xn, double d) const;
    double chamferHeightForDiameter(double z, double beta, double xn, double d) const;  // or 999999

    // ---- point arrays (columns 0 = x, 1 = y) ----------------------------------------------
    // Rows 0 to 2n + 13, n = RoundUp((90 - pressureAngle) / step, 0) - 1. Normalises the
    // fields first (as validate); a bad protuberance angle shows its box and stops the run.
    core::VariantArray rackOutline(double step);
    core::VariantArray transverseRackOutline(double step, double beta, double xn);
    // 2N + 1 copies of the transverse outline rolled about the gear, an empty row between two.
    // N = rollingPositionsPerSide.
    core::VariantArray rackPositions(double step, double z, double beta, double xn, double a, double b);
    // N for a rolling step of a / b of one angular pitch: Int((reach + s) / ds) + 1, enough
    // positions to carry the hob tooth over the whole depth from the root circle plus one tooth
    // thickness. Plain arithmetic: infinite or NaN where the step has no length.
    double rollingPositionsPerSide(double z, double beta, double xn, double a, double b) const;
    // The scan step of generatedProfile for a module m: Int(10 · m) / 1000 above 0.1, else
    // Int(100 · m) / 10000 (0 for a module below kSmallestScannedModule).
    static double scanStep(double module);
    static constexpr double kSmallestScannedModule = 0.01;
    // The envelope of the rack positions: rows 1 to 2c + 3, columns 1 and 2 (as Transpose
    // returns them): c + 1 scanned points, an empty row, their mirror images.
    core::VariantArray generatedProfile(double step, double z, double beta, double xn, double a, double b);

    // The scan of generatedProfile over given rack positions (positions of k0 rows each, one
    // empty row between two), from the point (x0, y0), with the scan step delta; an x-step
    // starts from y = rTip. The result as generatedProfile's.
    static core::VariantArray envelopeScan(const core::VariantArray& positions, double x0, double y0, double rTip,
                                           double delta);

    // The same arrays as numbers (rackOutline's normalisation and stop included).
    core::Array2D<double> rackOutlinePoints(double step);
    core::Array2D<double> transverseRackOutlinePoints(double step, double beta, double xn);

private:
    void normalise();
};

// A new HobData: every number 0, both flags empty.
std::shared_ptr<HobData> newHobData();

}  // namespace zel::geometry
