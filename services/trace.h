// The --trace output: JSON Lines, one object when a screen starts and one after every logic
// tick of a running level. Nothing is written unless a trace file was opened.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

class GTrace {
 public:
  // False (told on stderr) when the file cannot be made.
  static bool Open(const std::string& path);
  // False when any line could not be written (told on stderr once, at the first failure).
  static bool Close();
  static bool Active() { return file_ != nullptr; }
  // {"screen":"title"}; the first one also names the renderer: {"screen":"splash",
  // "renderer":"software"}.
  static void Screen(const char* name);
  // Writes one finished JSON object and a newline.
  static void Line(const std::string& json);

 private:
  static void Failed(int error);

  static FILE* file_;
  static bool wroteScreen_;
  static std::string path_;
  static bool failed_;
};

// Builds one JSON object: keys in the order they are added, numbers as the game holds them.
class TraceObject {
 public:
  TraceObject& Int(const char* key, long long v);
  TraceObject& Num(const char* key, double v);
  // A string of plain characters (no quotes or backslashes to escape).
  TraceObject& Str(const char* key, const char* v);
  TraceObject& Object(const char* key, const TraceObject& inner);
  // A JSON array of numbers, written as Num writes each.
  TraceObject& Nums(const char* key, std::initializer_list<double> values);
  TraceObject& Nums(const char* key, const std::vector<double>& values);
  // A JSON array of objects.
  TraceObject& Objects(const char* key, const std::vector<TraceObject>& items);
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  void Key(const char* key);
  void Number(double v);
  std::string body_;
};
