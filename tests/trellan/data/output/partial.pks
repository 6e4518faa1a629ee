partial output of a failed translation
