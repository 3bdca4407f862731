// Artwork in the drawing form (drawing_format.h), replayed with cairo: each operation is
// drawn as the build recorded it, under the box's fit of the view box, and an operation
// that falls wholly outside the part of the target that can be drawn on is skipped, as is
// each subpath of a long path's fill, stroke or clip that lies outside it
// (drawing_subpaths.h), so that a band or the visible part of a large picture costs only
// what lies in it. A decoded drawing is never changed: any number of threads may paint it
// at once.
#pragma once

#include <memory>
#include <string>

#include "render/artwork.h"
#include "render/drawing_format.h"
#include "render/drawing_subpaths.h"

namespace render {

// The drawing in `bytes`, checked whole; null with the reason in `error` when it is damaged.
std::unique_ptr<Artwork> decodeDrawingArtwork(const std::string& bytes, std::string& error);
// The artwork of a model read and checked already (DrawingDecoding).
std::unique_ptr<Artwork> drawingArtwork(DrawingModel model);

// About how long painting the rows from `top`, `rows` of them, of `model` painted at
// `width` x `height` takes, in nanoseconds, as measured with cairo 1.16: each operation that
// reaches the rows costs for the share of its path's verbs that its box has there, and for
// the pixels it covers there, a gradient's several times a plain colour's.
double drawingBandCost(const DrawingModel& model, double width, double height, double top, double rows);

// Paints `model` over (0, 0)-(width, height) of `cr`'s user space. False, with the reason in
// `error`, when cairo refuses to draw on `cr`.
bool paintDrawing(const DrawingModel& model, cairo_t* cr, double width, double height, std::string& error);

// The same, a run of operations at a time, where a long path's fill or stroke can stop
// between runs of its rows (drawing_subpaths.h): the context keeps the clips and the matrix
// from one run to the next, and is left as it was found once the last has run (or the
// painting is dropped part way).
class DrawingPainting final : public Painting {
public:
    // `subpaths` are those of `model`; both outlive the painting.
    DrawingPainting(const DrawingModel& model, const DrawingSubpaths& subpaths, cairo_t* cr, double width,
                    double height);
    ~DrawingPainting() override;
    DrawingPainting(const DrawingPainting&) = delete;
    DrawingPainting& operator=(const DrawingPainting&) = delete;

    bool paintUntil(Deadline deadline) override;
    bool painted(std::string& error) const override;

private:
    // Draws `op`, or cuts its path into runs of rows; whether that counts as an operation drawn.
    bool draw(const DrawingModel::Op& op, bool timed);
    // The operation's matrix from its user space to the device; false when it cannot be inverted.
    bool opMatrix(const DrawingModel::Op& op, cairo_matrix_t& matrix) const;
    void paintRun(const DrawingModel::Op& op, const PathRuns::Run& run);
    void finish();

    const DrawingModel& m_;
    const DrawingSubpaths& subpaths_;
    cairo_t* cr_;
    cairo_matrix_t toDevice_{};
    DeviceArea drawable_{};  // the device area that can be drawn on
    DeviceArea open_{};      // the part of it that the clips so far leave
    std::size_t next_ = 0;  // the next operation
    PathRuns runs_;         // its runs of rows, while it is painted a run at a time
    std::size_t nextRun_ = 0;
    bool done_ = false;
    cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

}  // namespace render
