#include "render/drawing_format.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "runtime/bit_cast.h"

namespace render {

namespace {

using Model = DrawingModel;

constexpr char kMagic[8] = {'\x89', 'D', 'R', 'W', '\r', '\n', '\x1a', '\n'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kCompressed = 1;
constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kTables = 9;
// No drawing of the book comes near this: a page is about 1 MB before it is packed.
constexpr std::uint32_t kMostBodyBytes = 64u << 20;
// Sizes, coordinates and matrix entries past this are no artwork but a damaged file.
constexpr double kMostMagnitude = 1e6;

// The bytes of one record of each table, in the order the tables follow one another.
constexpr std::size_t kMatrixBytes = 48, kPointBytes = 16, kVerbBytes = 1, kPathBytes = 12, kStopBytes = 20,
                      kSourceBytes = 64, kDashBytes = 8, kStyleBytes = 36, kOpBytes = 36;

class Writer {
public:
    void u8(std::uint8_t v) { out_ += char(v); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_ += char((v >> (8 * i)) & 0xff);
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out_ += char((v >> (8 * i)) & 0xff);
    }
    void f32(float v) { u32(rt::bitCast<std::uint32_t>(v)); }
    void f64(double v) { u64(rt::bitCast<std::uint64_t>(v)); }
    void bytes(const char* data, std::size_t size) { out_.append(data, size); }
    std::string& text() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    Reader(const char* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t u8() { return static_cast<unsigned char>(data_[at_++]); }
    std::uint32_t u32() { return little<std::uint32_t>(); }
    std::uint64_t u64() { return little<std::uint64_t>(); }
    float f32() { return rt::bitCast<float>(u32()); }
    double f64() { return rt::bitCast<double>(u64()); }
    std::size_t left() const { return size_ - at_; }

private:
    // A little-endian word: copied as it is where the machine is little-endian too, which
    // the body's millions of points feel.
    template <class Word>
    Word little() {
        Word v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, data_ + at_, sizeof v);
        } else {
            for (int i = int(sizeof v) - 1; i >= 0; --i) v = Word(v << 8 | static_cast<unsigned char>(data_[at_ + i]));
        }
        at_ += sizeof v;
        return v;
    }

    const char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool finite(double v) { return std::isfinite(v) && std::abs(v) <= kMostMagnitude; }
bool unit(double v) { return v >= 0 && v <= 1; }  // false for NaN too
bool within(std::uint64_t first, std::uint64_t count, std::size_t size) { return first <= size && count <= size - first; }

std::string encodeBody(const Model& m) {
    Writer w;
    for (std::size_t count : {m.matrices.size(), m.points.size() / 2, m.verbs.size(), m.paths.size(), m.stops.size(),
                              m.sources.size(), m.dashes.size(), m.styles.size(), m.ops.size()})
        w.u32(std::uint32_t(count));
    for (const cairo_matrix_t& x : m.matrices)
        for (double v : {x.xx, x.yx, x.xy, x.yy, x.x0, x.y0}) w.f64(v);
    for (std::size_t i = 0; i + 1 < m.points.size(); i += 2) {
        w.f64(m.points[i]);
        w.f64(m.points[i + 1]);
    }
    for (Model::Verb v : m.verbs) w.u8(std::uint8_t(v));
    for (const Model::Path& p : m.paths) {
        w.u32(p.firstVerb);
        w.u32(p.verbCount);
        w.u32(p.firstPoint);
    }
    for (const Model::Stop& s : m.stops)
        for (float v : {s.offset, s.red, s.green, s.blue, s.alpha}) w.f32(v);
    for (const Model::Source& s : m.sources) {
        w.u8(std::uint8_t(s.kind));
        w.u8(std::uint8_t(s.extend));
        w.u8(0);
        w.u8(0);
        w.u32(s.matrix);
        w.u32(s.firstStop);
        w.u32(s.stopCount);
        for (double v : s.values) w.f64(v);
    }
    for (double d : m.dashes) w.f64(d);
    for (const Model::Style& s : m.styles) {
        w.f64(s.width);
        w.f64(s.miterLimit);
        w.f64(s.dashOffset);
        w.u32(s.firstDash);
        w.u32(s.dashCount);
        w.u8(std::uint8_t(s.cap));
        w.u8(std::uint8_t(s.join));
        w.u8(0);
        w.u8(0);
    }
    for (const Model::Op& op : m.ops) {
        w.u8(std::uint8_t(op.kind));
        w.u8(std::uint8_t(op.fillRule));
        w.u8(std::uint8_t(op.antialias));
        w.u8(0);
        w.u32(op.path);
        w.u32(op.source);
        w.u32(op.style);
        w.u32(op.matrix);
        for (float v : op.box) w.f32(v);
    }
    return std::move(w.text());
}

// A part of a reading that stops part way: bytes of the checksum or of the packed body, or
// records of a table, between two looks at the clock.
constexpr std::size_t kPartBytes = 64u << 10;
constexpr std::size_t kPartRecords = 4096;

}  // namespace

struct DrawingDecoding::State {
    enum class Step { Header, Checksum, Unpack, Tables, Done };

    explicit State(const std::string& file) : bytes(file) {}
    ~State() {
        if (unpacking) inflateEnd(&z);
    }

    const std::string& bytes;
    Step step = Step::Header;
    Model m;
    std::string error;
    bool passed = false;

    std::uint32_t flags = 0, bodyBytes = 0, storedBytes = 0, checksum = 0;
    const char* stored = nullptr;
    std::size_t at = 0;  // bytes of the stored body summed or unpacked so far
    uLong sum = 0;
    z_stream z{};
    bool unpacking = false;
    std::string inflated;
    Reader reader{nullptr, 0};
    std::uint32_t counts[kTables] = {};
    std::size_t table = 0, record = 0;

    void fail(std::string why) {
        error = std::move(why);
        m = Model{};
        step = Step::Done;
    }
    bool damaged(const char* what) {
        fail(std::string("damaged (") + what + ")");
        return false;
    }

    void advance() {
        switch (step) {
            case Step::Header: readHeader(); break;
            case Step::Checksum: sumSome(); break;
            case Step::Unpack: unpackSome(); break;
            case Step::Tables: readSomeRecords(); break;
            case Step::Done: break;
        }
    }

    void readHeader() {
        if (!looksLikeDrawing(bytes)) return fail("damaged (not a drawing)");
        if (bytes.size() < kHeaderBytes) return fail("damaged (its header is cut short)");
        Reader header(bytes.data() + sizeof kMagic, kHeaderBytes - sizeof kMagic);
        const std::uint32_t version = header.u32();
        flags = header.u32();
        if (version != kVersion) return fail("of another version (" + std::to_string(version) + ")");
        m.width = header.f64();
        m.height = header.f64();
        for (double& v : m.viewBox) v = header.f64();
        const std::uint8_t fit = header.u8();
        const bool reservedClear = header.u8() == 0 && header.u8() == 0 && header.u8() == 0;
        bodyBytes = header.u32();
        storedBytes = header.u32();
        checksum = header.u32();
        if ((flags & ~kCompressed) != 0 || fit > std::uint8_t(Model::Fit::Stretch) || !reservedClear)
            return fail("damaged (its header is not one of a drawing)");
        m.fit = Model::Fit(fit);
        if (!finite(m.width) || !finite(m.height) || !(m.width > 0) || !(m.height > 0) || !finite(m.viewBox[0]) ||
            !finite(m.viewBox[1]) || !finite(m.viewBox[2]) || !finite(m.viewBox[3]) || !(m.viewBox[2] > 0) ||
            !(m.viewBox[3] > 0))
            return fail("damaged (its size is out of range)");
        if (bodyBytes > kMostBodyBytes) return fail("too large (it declares " + std::to_string(bodyBytes) + " bytes)");
        if (storedBytes != bytes.size() - kHeaderBytes)
            return fail(storedBytes > bytes.size() - kHeaderBytes ? "damaged (cut short)"
                                                                   : "damaged (it runs on past its end)");
        stored = bytes.data() + kHeaderBytes;
        sum = crc32(0, nullptr, 0);
        step = Step::Checksum;
    }

    void sumSome() {
        const std::size_t part = std::min<std::size_t>(kPartBytes, storedBytes - at);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(stored + at), uInt(part));
        at += part;
        if (at < storedBytes) return;
        if (sum != checksum) return fail("damaged (its checksum does not match)");
        at = 0;
        if (!(flags & kCompressed)) {
            if (storedBytes != bodyBytes) return fail("damaged (its body has another length than it says)");
            return beginTables(stored);
        }
        inflated.assign(bodyBytes, '\0');
        if (inflateInit(&z) != Z_OK) return fail("damaged (its body does not unpack)");
        unpacking = true;
        z.next_out = reinterpret_cast<Bytef*>(inflated.data());
        z.avail_out = uInt(inflated.size());
        step = Step::Unpack;
    }

    // Exactly the body's bytes, then the stream's end, then nothing.
    void unpackSome() {
        const std::size_t part = std::min<std::size_t>(kPartBytes, storedBytes - at);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored + at));
        z.avail_in = uInt(part);
        const int result = inflate(&z, Z_NO_FLUSH);
        at += part - z.avail_in;
        if (result == Z_OK) return;
        const bool whole = result == Z_STREAM_END && z.avail_out == 0 && at == storedBytes;
        inflateEnd(&z);
        unpacking = false;
        if (!whole) return fail("damaged (its body does not unpack)");
        beginTables(inflated.data());
    }

    void beginTables(const char* body) {
        if (bodyBytes < 4 * kTables) return fail("damaged (its body is cut short)");
        reader = Reader(body, bodyBytes);
        constexpr std::size_t sizes[kTables] = {kMatrixBytes, kPointBytes, kVerbBytes,  kPathBytes, kStopBytes,
                                                kSourceBytes, kDashBytes,  kStyleBytes, kOpBytes};
        std::uint64_t total = 0;
        for (std::size_t t = 0; t < kTables; ++t) {
            counts[t] = reader.u32();
            total += std::uint64_t(counts[t]) * sizes[t];
        }
        if (total != reader.left()) return fail("damaged (its tables do not fill its body)");
        step = Step::Tables;
    }

    void readSomeRecords() {
        const std::size_t count = counts[table];
        if (record == 0) makeRoom();
        const std::size_t end = std::min(count, record + kPartRecords);
        if (!readRecords(record, end)) return;
        record = end;
        if (record < count) return;
        record = 0;
        if (++table < kTables) return;
        passed = true;
        step = Step::Done;
    }

    // The two largest tables are filled as they are read, not cleared first: clearing a
    // page's megabyte of points costs a browser as much as reading them.
    void makeRoom() {
        const std::size_t count = counts[table];
        switch (table) {
            case 0: m.matrices.resize(count); break;
            case 1: m.points.reserve(count * 2); break;
            case 2: m.verbs.reserve(count); break;
            case 3: m.paths.resize(count); break;
            case 4: m.stops.resize(count); break;
            case 5: m.sources.resize(count); break;
            case 6: m.dashes.resize(count); break;
            case 7: m.styles.resize(count); break;
            case 8: m.ops.resize(count); break;
        }
    }

    // The records [from, to) of the table being read, each checked as it is read.
    bool readRecords(std::size_t from, std::size_t to) {
        Reader& r = reader;
        switch (table) {
            case 0:
                for (std::size_t i = from; i < to; ++i) {
                    cairo_matrix_t& x = m.matrices[i];
                    for (double* v : {&x.xx, &x.yx, &x.xy, &x.yy, &x.x0, &x.y0})
                        if (!finite(*v = r.f64())) return damaged("a matrix is out of range");
                    cairo_matrix_t inverse = x;
                    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
                        return damaged("a matrix cannot be inverted");
                }
                return true;
            case 1:
                for (std::size_t i = from * 2; i < to * 2; ++i) {
                    m.points.push_back(r.f64());
                    if (!finite(m.points.back())) return damaged("a point is out of range");
                }
                return true;
            case 2:
                for (std::size_t i = from; i < to; ++i) {
                    const std::uint8_t verb = r.u8();
                    if (verb > std::uint8_t(Model::Verb::Close)) return damaged("a path has an unknown step");
                    m.verbs.push_back(Model::Verb(verb));
                }
                return true;
            case 3:
                for (std::size_t i = from; i < to; ++i) {
                    Model::Path& p = m.paths[i];
                    p.firstVerb = r.u32();
                    p.verbCount = r.u32();
                    p.firstPoint = r.u32();
                    if (!within(p.firstVerb, p.verbCount, m.verbs.size())) return damaged("a path runs past its steps");
                    if (p.verbCount > 0 && m.verbs[p.firstVerb] != Model::Verb::Move)
                        return damaged("a path does not start with a move");
                    std::uint64_t points = 0;
                    for (std::uint32_t v = 0; v < p.verbCount; ++v) points += drawingVerbPoints(m.verbs[p.firstVerb + v]);
                    if (!within(p.firstPoint, points, m.points.size() / 2)) return damaged("a path runs past its points");
                }
                return true;
            case 4:
                for (std::size_t i = from; i < to; ++i) {
                    Model::Stop& s = m.stops[i];
                    for (float* v : {&s.offset, &s.red, &s.green, &s.blue, &s.alpha})
                        if (!unit(*v = r.f32())) return damaged("a colour stop is out of range");
                }
                return true;
            case 5:
                for (std::size_t i = from; i < to; ++i)
                    if (!readSource(m.sources[i])) return false;
                return true;
            case 6:
                for (std::size_t i = from; i < to; ++i) {
                    double& d = m.dashes[i];
                    if (!finite(d = r.f64()) || d < 0) return damaged("a dash is out of range");
                }
                return true;
            case 7:
                for (std::size_t i = from; i < to; ++i)
                    if (!readStyle(m.styles[i])) return false;
                return true;
            default:
                for (std::size_t i = from; i < to; ++i)
                    if (!readOp(m.ops[i])) return false;
                return true;
        }
    }

    bool readSource(Model::Source& s) {
        Reader& r = reader;
        const std::uint8_t kind = r.u8(), extend = r.u8();
        if (kind > std::uint8_t(Model::SourceKind::Radial) || extend > CAIRO_EXTEND_PAD || r.u8() != 0 || r.u8() != 0)
            return damaged("a colour is of an unknown kind");
        s.kind = Model::SourceKind(kind);
        s.extend = cairo_extend_t(extend);
        s.matrix = r.u32();
        s.firstStop = r.u32();
        s.stopCount = r.u32();
        for (double& v : s.values)
            if (!finite(v = r.f64())) return damaged("a colour is out of range");
        if (s.matrix >= m.matrices.size() || !within(s.firstStop, s.stopCount, m.stops.size()))
            return damaged("a colour refers past its tables");
        if (s.kind == Model::SourceKind::Solid &&
            !(unit(s.values[0]) && unit(s.values[1]) && unit(s.values[2]) && unit(s.values[3])))
            return damaged("a colour is out of range");
        if (s.kind == Model::SourceKind::Radial && (s.values[2] < 0 || s.values[5] < 0))
            return damaged("a gradient has a negative radius");
        return true;
    }

    bool readStyle(Model::Style& s) {
        Reader& r = reader;
        s.width = r.f64();
        s.miterLimit = r.f64();
        s.dashOffset = r.f64();
        s.firstDash = r.u32();
        s.dashCount = r.u32();
        const std::uint8_t cap = r.u8(), join = r.u8();
        if (cap > CAIRO_LINE_CAP_SQUARE || join > CAIRO_LINE_JOIN_BEVEL || r.u8() != 0 || r.u8() != 0)
            return damaged("a line has an unknown cap or join");
        s.cap = cairo_line_cap_t(cap);
        s.join = cairo_line_join_t(join);
        if (!finite(s.width) || s.width < 0 || !finite(s.miterLimit) || !finite(s.dashOffset))
            return damaged("a line's width is out of range");
        if (!within(s.firstDash, s.dashCount, m.dashes.size())) return damaged("a line refers past its dashes");
        double length = 0;
        for (std::uint32_t i = 0; i < s.dashCount; ++i) length += m.dashes[s.firstDash + i];
        if (s.dashCount > 0 && !(length > 0)) return damaged("a line's dashes have no length");
        return true;
    }

    bool readOp(Model::Op& op) {
        Reader& r = reader;
        const std::uint8_t kind = r.u8(), rule = r.u8(), antialias = r.u8();
        if (kind < std::uint8_t(Model::OpKind::Fill) || kind > std::uint8_t(Model::OpKind::Paint) ||
            rule > CAIRO_FILL_RULE_EVEN_ODD || antialias > CAIRO_ANTIALIAS_BEST || r.u8() != 0)
            return damaged("an operation is of an unknown kind");
        op.kind = Model::OpKind(kind);
        op.fillRule = cairo_fill_rule_t(rule);
        op.antialias = cairo_antialias_t(antialias);
        op.path = r.u32();
        op.source = r.u32();
        op.style = r.u32();
        op.matrix = r.u32();
        for (float& v : op.box)
            if (!finite(v = r.f32())) return damaged("an operation's box is out of range");
        if (!(op.box[0] <= op.box[2] && op.box[1] <= op.box[3])) return damaged("an operation's box is inside out");
        const bool drawsPath =
            op.kind == Model::OpKind::Fill || op.kind == Model::OpKind::Stroke || op.kind == Model::OpKind::Clip;
        const bool hasSource =
            op.kind == Model::OpKind::Fill || op.kind == Model::OpKind::Stroke || op.kind == Model::OpKind::Paint;
        const bool ok = (drawsPath ? op.path < m.paths.size() : op.path == 0) &&
                        (hasSource ? op.source < m.sources.size() : op.source == 0) &&
                        (op.kind == Model::OpKind::Stroke ? op.style < m.styles.size() : op.style == 0) &&
                        (op.kind == Model::OpKind::ResetClip ? op.matrix == 0 : op.matrix < m.matrices.size());
        if (!ok) return damaged("an operation refers past its tables");
        return true;
    }
};

DrawingDecoding::DrawingDecoding(const std::string& bytes) : state_(std::make_unique<State>(bytes)) {}

DrawingDecoding::~DrawingDecoding() = default;

bool DrawingDecoding::goOn(Deadline until) {
    State& s = *state_;
    do s.advance();
    while (s.step != State::Step::Done && std::chrono::steady_clock::now() < until);
    return s.step == State::Step::Done;
}

bool DrawingDecoding::passed() const { return state_->passed; }

const std::string& DrawingDecoding::error() const { return state_->error; }

DrawingModel DrawingDecoding::takeModel() { return std::exchange(state_->m, DrawingModel{}); }

cairo_matrix_t drawingFit(const DrawingModel& model, double width, double height) {
    const double* box = model.viewBox;
    double sx = width / box[2], sy = height / box[3];
    double x = 0, y = 0;
    if (model.fit == DrawingModel::Fit::Meet) {
        sx = sy = std::min(sx, sy);
        x = (width - box[2] * sx) / 2;
        y = (height - box[3] * sy) / 2;
    }
    cairo_matrix_t fit;
    cairo_matrix_init(&fit, sx, 0, 0, sy, x - box[0] * sx, y - box[1] * sy);
    return fit;
}

int drawingVerbPoints(DrawingModel::Verb verb) {
    switch (verb) {
        case DrawingModel::Verb::Move:
        case DrawingModel::Verb::Line: return 1;
        case DrawingModel::Verb::Curve: return 3;
        case DrawingModel::Verb::Close: return 0;
    }
    return 0;
}

bool looksLikeDrawing(const std::string& bytes) { return bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) == 0; }

std::string encodeDrawing(const DrawingModel& model, bool compressed) {
    const std::string body = encodeBody(model);
    std::string stored = body;
    if (compressed) {
        uLongf size = compressBound(uLong(body.size()));
        stored.assign(size, '\0');
        compress2(reinterpret_cast<Bytef*>(stored.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                  uLong(body.size()), Z_BEST_COMPRESSION);
        stored.resize(size);
    }
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kVersion);
    w.u32(compressed ? kCompressed : 0);
    w.f64(model.width);
    w.f64(model.height);
    for (double v : model.viewBox) w.f64(v);
    w.u8(std::uint8_t(model.fit));
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u32(std::uint32_t(body.size()));
    w.u32(std::uint32_t(stored.size()));
    w.u32(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(stored.data()), uInt(stored.size()))));
    w.bytes(stored.data(), stored.size());
    return std::move(w.text());
}

bool decodeDrawing(const std::string& bytes, DrawingModel& model, std::string& error) {
    DrawingDecoding decoding(bytes);
    decoding.goOn(DrawingDecoding::Deadline::max());
    model = decoding.takeModel();
    if (!decoding.passed()) error = decoding.error();
    return decoding.passed();
}

}  // namespace render
