/* The Clipper's work done with GEOS's C API alone, as the reference of the
 * engine's Clipper benchmark: the areas read from their CSV file (WKT in
 * the last column, through GEOS's WKT reader), each checked, prepared and
 * put in an STR tree; every point read from its CSV file with strtod and
 * made with GEOSGeom_createPointFromXY; each tested against the areas
 * whose envelopes it meets; the points inside written with the area's
 * other attributes to inside.csv, the others to outside.csv, in the
 * engine's columns and quoting (its ".csvt" type files are not written).
 * Run: bench_directclip <areas.csv> <points.csv> <folder> */
#include <geos_c.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct
{
  const char* text;
  size_t size;
} Field;

enum
{
  kMaxFields = 64
};

/* Splits one CSV line into its fields, unquoting in place. */
static int split(char* line, Field* fields)
{
  int count = 0;
  char* at = line;
  for (;;) {
    char* out = at;
    Field* f = &fields[count++];
    f->text = at;
    if (*at == '"') {
      const char* in = at + 1;
      f->text = out;
      for (;;) {
        if (*in == '"' && in[1] == '"') {
          *out++ = '"';
          in += 2;
        } else if (*in == '"' || *in == '\0') {
          if (*in)
            ++in;
          break;
        } else {
          *out++ = *in++;
        }
      }
      f->size = (size_t)(out - f->text);
      at = (char*)in;
    } else {
      while (*at && *at != ',' && *at != '\n' && *at != '\r')
        ++at;
      f->size = (size_t)(at - f->text);
    }
    if (*at != ',' || count == kMaxFields)
      return count;
    ++at;
  }
}

/* A value as the CSV writer writes it: quoted when it holds a quote, a
 * separator or a line break. */
static void put(FILE* out, const char* text, size_t size)
{
  if (!memchr(text, '"', size) && !memchr(text, ',', size) && !memchr(text, '\n', size) &&
      !memchr(text, '\r', size)) {
    fwrite(text, 1, size, out);
    return;
  }
  fputc('"', out);
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '"')
      fputc('"', out);
    fputc(text[i], out);
  }
  fputc('"', out);
}

/* The shortest of 15 or 17 digits that reads back as the same double. */
static void number(char* out, size_t size, double value)
{
  snprintf(out, size, "%.15g", value);
  if (strtod(out, NULL) != value)
    snprintf(out, size, "%.17g", value);
}

typedef struct
{
  char* attributes; /* the area's fields after its name, as CSV text */
  size_t index;
  GEOSGeometry* geometry;
  const GEOSPreparedGeometry* prepared;
} Area;

typedef struct
{
  GEOSContextHandle_t c;
  const GEOSGeometry* point;
  const Area** hits;
  size_t count;
  size_t room;
} Query;

static void meet(void* item, void* data)
{
  Query* q = data;
  const Area* a = item;
  if (GEOSPreparedIntersects_r(q->c, a->prepared, q->point) != 1)
    return;
  if (q->count == q->room) {
    q->room = q->room ? 2 * q->room : 8;
    q->hits = realloc(q->hits, q->room * sizeof *q->hits);
  }
  q->hits[q->count++] = a;
}

static int byIndex(const void* a, const void* b)
{
  const Area* x = *(const Area* const*)a;
  const Area* y = *(const Area* const*)b;
  return x->index < y->index ? -1 : x->index > y->index;
}

int main(int argc, char** argv)
{
  if (argc != 4) {
    fprintf(stderr, "usage: %s <areas.csv> <points.csv> <folder>\n", argv[0]);
    return 2;
  }
  GEOSContextHandle_t c = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(c);
  FILE* in = fopen(argv[1], "r");
  if (!in)
    return 1;
  char* line = NULL;
  size_t room = 0;
  Field fields[kMaxFields];
  Area* areas = NULL;
  size_t areaCount = 0;
  size_t areaRoom = 0;
  int header = 1;
  char areaHeader[4096] = "";
  while (getline(&line, &room, in) > 0) {
    const int n = split(line, fields);
    if (header) {
      header = 0;
      for (int i = 1; i + 1 < n; ++i) {
        strncat(areaHeader, ",", sizeof areaHeader - strlen(areaHeader) - 1);
        strncat(areaHeader, fields[i].text,
                fields[i].size < sizeof areaHeader - strlen(areaHeader) - 1
                    ? fields[i].size
                    : sizeof areaHeader - strlen(areaHeader) - 1);
      }
      continue;
    }
    ((char*)fields[n - 1].text)[fields[n - 1].size] = '\0';
    GEOSGeometry* g = GEOSWKTReader_read_r(c, reader, fields[n - 1].text);
    if (!g || GEOSisValid_r(c, g) != 1) {
      if (g)
        GEOSGeom_destroy_r(c, g);
      continue;
    }
    char* text = NULL;
    size_t size = 0;
    FILE* attributes = open_memstream(&text, &size);
    for (int i = 1; i + 1 < n; ++i) {
      fputc(',', attributes);
      put(attributes, fields[i].text, fields[i].size);
    }
    fclose(attributes);
    if (areaCount == areaRoom) {
      areaRoom = areaRoom ? 2 * areaRoom : 256;
      areas = realloc(areas, areaRoom * sizeof *areas);
    }
    areas[areaCount] = (Area){text, areaCount, g, GEOSPrepare_r(c, g)};
    ++areaCount;
  }
  fclose(in);
  GEOSSTRtree* tree = GEOSSTRtree_create_r(c, 10);
  for (size_t i = 0; i < areaCount; ++i)
    GEOSSTRtree_insert_r(c, tree, areas[i].geometry, &areas[i]);

  char path[4096];
  snprintf(path, sizeof path, "%s/inside.csv", argv[3]);
  FILE* inside = fopen(path, "w");
  snprintf(path, sizeof path, "%s/outside.csv", argv[3]);
  FILE* outside = fopen(path, "w");
  in = fopen(argv[2], "r");
  if (!in || !inside || !outside)
    return 1;
  static char insideBuffer[1 << 20];
  static char outsideBuffer[1 << 20];
  setvbuf(inside, insideBuffer, _IOFBF, sizeof insideBuffer);
  setvbuf(outside, outsideBuffer, _IOFBF, sizeof outsideBuffer);
  Query query = {c, NULL, NULL, 0, 0};
  header = 1;
  while (getline(&line, &room, in) > 0) {
    const int n = split(line, fields);
    if (header) {
      header = 0;
      fputs("WKT", inside);
      fputs("WKT", outside);
      for (int i = 0; i + 1 < n; ++i) {
        fputc(',', inside);
        fputc(',', outside);
        fwrite(fields[i].text, 1, fields[i].size, inside);
        fwrite(fields[i].text, 1, fields[i].size, outside);
      }
      fprintf(inside, "%s\n", areaHeader);
      fputc('\n', outside);
      continue;
    }
    const char* wkt = strchr(fields[n - 1].text, '(');
    if (!wkt)
      continue;
    char* end = NULL;
    const double x = strtod(wkt + 1, &end);
    const double y = strtod(end, NULL);
    GEOSGeometry* point = GEOSGeom_createPointFromXY_r(c, x, y);
    query.point = point;
    query.count = 0;
    GEOSSTRtree_query_r(c, tree, point, meet, &query);
    qsort(query.hits, query.count, sizeof *query.hits, byIndex);
    char xs[32];
    char ys[32];
    number(xs, sizeof xs, x);
    number(ys, sizeof ys, y);
    for (size_t h = 0; h <= query.count; ++h) {
      if (h == query.count && query.count > 0)
        break;
      FILE* out = query.count ? inside : outside;
      fprintf(out, "\"POINT (%s %s)\"", xs, ys);
      for (int i = 0; i + 1 < n; ++i) {
        fputc(',', out);
        put(out, fields[i].text, fields[i].size);
      }
      if (query.count)
        fputs(query.hits[h]->attributes, out);
      fputc('\n', out);
    }
    GEOSGeom_destroy_r(c, point);
  }
  fclose(in);
  fclose(inside);
  fclose(outside);
  free(line);
  free(query.hits);
  GEOSSTRtree_destroy_r(c, tree);
  for (size_t i = 0; i < areaCount; ++i) {
    GEOSPreparedGeom_destroy_r(c, areas[i].prepared);
    GEOSGeom_destroy_r(c, areas[i].geometry);
    free(areas[i].attributes);
  }
  free(areas);
  GEOSWKTReader_destroy_r(c, reader);
  GEOS_finish_r(c);
  return 0;
}
