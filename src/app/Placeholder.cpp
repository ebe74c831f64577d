// The program library; its pieces land with the command line.
